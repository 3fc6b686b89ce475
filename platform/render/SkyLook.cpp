/*
 * Provides the ready-made weather looks: clear is the struct's defaults as they stand, while rain
 * and snow start from those and override what differs.
 */
#include "platform/render/SkyLook.h"

namespace furrow {

SkyLook SkyLook::Clear() { return SkyLook{}; }

SkyLook SkyLook::Rain() {
    SkyLook s;
    s.weather = Weather::Rain;
    s.zenith = Color::Hex(0x6E7780);
    s.horizon = Color::Hex(0xA4ABB2);
    s.fogColor = Color::Hex(0x9AA2A9);
    s.fogStart = 25;
    s.fogEnd = 220;
    s.sunIntensity = 0.35f;
    s.ambient = 0.85f;
    s.groundTint = 0.72f;
    return s;
}

SkyLook SkyLook::Snow() {
    SkyLook s;
    s.weather = Weather::Snow;
    s.zenith = Color::Hex(0xC9D6E2);
    s.horizon = Color::Hex(0xF3F6F9);
    s.fogColor = Color::Hex(0xE8EDF2);
    s.fogStart = 45;
    s.fogEnd = 340;
    s.sunIntensity = 0.65f;
    s.ambient = 1.2f;
    s.groundTint = 1.0f;
    // Alpha 0.55 covers surfaces a little over halfway; the default alpha of 0 leaves them
    // unchanged.
    s.surfaceBlend = Color(0.93f, 0.95f, 0.98f, 0.55f);
    return s;
}

}  // namespace furrow
