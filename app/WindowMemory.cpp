/*
 * Carries the window's placement from one run to the next through Prefs. Keep writes the integer
 * keys that Restore later reads, and both do nothing when no store is set.
 */
#include "app/WindowMemory.h"

#include "game/flow/SaveKeys.h"
#include "platform/store/Store.h"

namespace furrow {

void WindowMemory::Restore(WindowOptions& options) {
    if (!Prefs::store()) return;
    // Both halves must be present, so a stored width is never paired with the height the caller
    // passed in.
    if (Prefs::HasKey(keys::kWindowWidth) && Prefs::HasKey(keys::kWindowHeight)) {
        options.width = Prefs::GetInt(keys::kWindowWidth);
        options.height = Prefs::GetInt(keys::kWindowHeight);
    }
    if (Prefs::HasKey(keys::kWindowX) && Prefs::HasKey(keys::kWindowY)) {
        options.hasPosition = true;
        options.x = Prefs::GetInt(keys::kWindowX);
        options.y = Prefs::GetInt(keys::kWindowY);
    }
    if (Prefs::HasKey(keys::kWindowFullscreen))
        options.fullscreen = Prefs::GetInt(keys::kWindowFullscreen) != 0;
}

void WindowMemory::Keep(const WindowPlacement& placement) {
    if (!Prefs::store()) return;
    // One commit: the size and position always come from the same close.
    Prefs::Group window;
    Prefs::SetInt(keys::kWindowWidth, placement.width);
    Prefs::SetInt(keys::kWindowHeight, placement.height);
    if (placement.hasPosition) {
        Prefs::SetInt(keys::kWindowX, placement.x);
        Prefs::SetInt(keys::kWindowY, placement.y);
    }
    // Stored as 1 or 0, since Restore takes a nonzero value as fullscreen.
    Prefs::SetInt(keys::kWindowFullscreen, placement.fullscreen ? 1 : 0);
}

}  // namespace furrow
