#pragma once
#include "platform/core/Color.h"

namespace furrow {

/// How a sky material paints the whole image: the sky gradient, the fog that blends the land
/// into it, and how much it dims the sun and the ground (rain darkens, snow brightens). The
/// defaults are a clear day; the weather picks the clouds and sun the renderer draws.
struct SkyLook {
    enum class Weather { Clear, Rain, Snow };
    Weather weather = Weather::Clear;
    Color zenith = Color::Hex(0x5AA8E6);
    Color horizon = Color::Hex(0xCDE8F7);
    Color fogColor = Color::Hex(0xCDE8F7);
    float fogStart = 120;  // metres from the camera
    float fogEnd = 420;
    float sunIntensity = 1.0f;  // multiplies the sun light
    float ambient = 1.0f;       // multiplies the ambient light
    float groundTint = 1.0f;    // multiplies the colour of lit surfaces (wet ground is darker)
    Color surfaceBlend = Color(1, 1, 1, 0);  // rgb mixed into surfaces by alpha (snow cover)
    float clouds = 0.3f;                     // share of the sky the clouds cover, 0..1
    Color cloudColor = Color::Hex(0xFAFCFF);
    float sunGlow = 1.0f;  // multiplies the sun's disc and glow in the sky

    static SkyLook Clear();
};

}  // namespace furrow
