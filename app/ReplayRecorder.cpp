/*
 * Gathers what the player did during a frame and writes it as one line when the frame ends. Press
 * observers collect button and service presses in two lists, which OnFrameEnd moves into the frame
 * and empties. OnPhysicsStep captures the driving input; a frame without a physics step repeats
 * the last one captured.
 */
#include "app/ReplayRecorder.h"

#include "game/gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/window/ServiceLayout.h"

namespace furrow {
namespace {

/// The controls the vehicle in use reads (the autopilot's own while it drives).
const DrivingInput& VehicleInput() {
    GameController* gc = GameController::instance;
    GameObject* t = gc ? gc->tractor() : nullptr;
    auto* vc = t ? t->GetComponent<VehicleController>() : nullptr;
    return vc && vc->input ? *vc->input : DrivingInput::Player();
}

}  // namespace

ReplayRecorder::ReplayRecorder(const std::string& file, const ReplayStart& start)
    : out_(file, std::ios::trunc) {
    // Returning here leaves ok_ false and the observers unset, so OnFrameEnd writes nothing.
    if (!out_) {
        error_ = "cannot write the replay file '" + file + "'";
        return;
    }
    out_ << ReplayFile::StartLine(start) << '\n';
    ok_ = bool(out_);
    // Both observers capture this recorder's address, which is why the destructor must clear them:
    // a later press would otherwise call into a destroyed object.
    Button::pressObserver = [this](Button& b) { presses_.push_back(b.gameObject().Path()); };
    ServiceLayout::pressObserver = [this](const std::string& name) {
        servicePresses_.push_back(name);
    };
}

ReplayRecorder::~ReplayRecorder() {
    Button::pressObserver = nullptr;
    ServiceLayout::pressObserver = nullptr;
    out_.flush();
}

void ReplayRecorder::OnPhysicsStep(World& world, float) {
    // The input cannot change between the steps of one frame; the first step's is the frame's.
    if (inputFrame_ == world.clock().frameCount()) return;
    inputFrame_ = world.clock().frameCount();
    input_ = VehicleInput();
}

void ReplayRecorder::OnFrameEnd(World& world) {
    if (!ok_) return;
    ReplayFrame f;
    f.dt = world.clock().unscaledDeltaSeconds();
    f.input = input_;
    const Keys& keys = Keys::Current();
    for (int i = 0; i < int(Key::Count); ++i) {
        if (keys.Held(Key(i))) f.keysHeld |= 1u << unsigned(i);
        if (keys.WentDown(Key(i))) f.keysDown |= 1u << unsigned(i);
    }
    const Pointer& pointer = Pointer::Current();
    f.pointerHeld = pointer.GetButton(0);
    f.pointerDown = pointer.GetButtonDown(0);
    f.presses = std::move(presses_);
    // A moved-from vector may hold anything, so the clear is what makes the next frame start with
    // no presses.
    presses_.clear();
    f.servicePresses = std::move(servicePresses_);
    servicePresses_.clear();
    out_ << ReplayFile::FrameLine(f) << '\n';
    if (++frames_ % 60 == 0) out_.flush();
    if (!out_) {
        // The first failed write stops recording for good, as OnFrameEnd returns early from then
        // on.
        ok_ = false;
        error_ = "the replay file could not be written to the end";
    }
}

}  // namespace furrow
