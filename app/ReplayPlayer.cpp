/*
 * Feeds recorded frames back into the game's input, one for each OnInput call until none are left.
 * Driving input goes through the arbiter as its own source, keys and pointer are set directly, and
 * buttons are pressed by path.
 */
#include "app/ReplayPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/DrivingArbiter.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ServiceLayout.h"

namespace furrow {

void ReplayPlayer::OnInput(World& world) {
    if (done()) return;
    // next_ moves on at once, so nextDt() must be asked before this call to get this frame's step.
    // It also makes the warnings count from 1: frames_[0] is reported as frame 1.
    const ReplayFrame& f = frames_[next_++];
    DrivingArbiter::Of(world).Submit(DriveSource::Replay, f.input);
    Keys& keys = Keys::Current();
    for (int i = 0; i < int(Key::Count); ++i)
        keys.SetState(Key(i), f.keysHeld >> unsigned(i) & 1u, f.keysDown >> unsigned(i) & 1u);
    Pointer& pointer = Pointer::Current();
    pointer.BeginFrame();
    // Releasing first makes this a new press even if the button was still held from the frame
    // before. A click that began and ended within one frame has pointerDown without pointerHeld,
    // and the release below ends it.
    if (f.pointerDown) {
        pointer.Release(0);
        pointer.Press(0);
    }
    if (!f.pointerHeld) pointer.Release(0);
    for (const std::string& path : f.presses) {
        // Looked up just before its press, so it is found in the world as earlier presses left it.
        GameObject* o = world.Find(path);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b || !b->Press())
            Log::Warning("replay: frame " + std::to_string(next_) + ": the button " + path +
                         " could not be pressed; the replay will part from the recording");
    }
    for (const std::string& name : f.servicePresses)
        if (!ServiceLayout::Press(world, name))
            Log::Warning("replay: frame " + std::to_string(next_) + ": the service's " + name +
                         " could not be pressed; the replay will part from the recording");
}

}  // namespace furrow
