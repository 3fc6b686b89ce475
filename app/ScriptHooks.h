#pragma once
#include <functional>
#include <string>
#include <vector>

namespace furrow {

class GameObject;

/// What the script driver needs from other parts of the app. A hook that is not set makes its verb
/// a clear error (exit 2) instead of a silent pass.
struct ScriptHooks {
    /// Names of the analytics events sent so far, oldest first (expect-event).
    std::function<std::vector<std::string>()> analyticsEvents;
    /// Writes the next finished frame to a PNG file; false with `error` set when it cannot
    /// (screenshot). Not set headless.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    /// Sets the window's size in screen pixels (window W H). Not set headless.
    std::function<void(int width, int height)> windowSize;
    /// Switches the autopilot on (exactly, or as a keyboard player) or off
    /// (autopilot on|keyboard|off).
    std::function<void(bool on, bool keyboard)> autopilot;
    /// Called after `place` moved an object, so its physics body can be stopped where it was put.
    std::function<void(GameObject& object)> placed;
};

}  // namespace furrow
