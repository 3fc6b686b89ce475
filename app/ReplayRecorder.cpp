/*
 * Writes the run to a file while it is played. The constructor writes the start record and hooks
 * the button and service observers, which collect presses; the first physics step of a frame
 * samples the driving input; the frame's end joins these with keys and pointer into one line. A
 * failed write ends the recording for good.
 */
#include "app/ReplayRecorder.h"

#include <cerrno>
#include <cstring>

#include "game/gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ServiceLayout.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {
namespace {

/// The controls the vehicle in use reads (as the DrivingArbiter settled them).
const DrivingInput& VehicleInput() {
    // Any missing link, from the controller to its input, falls back to the player's own input.
    GameController* gc = GameController::instance;
    GameObject* t = gc ? gc->tractor() : nullptr;
    auto* vc = t ? t->GetComponent<VehicleController>() : nullptr;
    return vc && vc->input ? *vc->input : DrivingInput::Player();
}

}  // namespace

ReplayRecorder::ReplayRecorder(const std::string& file, const ReplayStart& start)
    : file_(file), out_(std::fopen(file.c_str(), "w"), &std::fclose) {
    if (!out_) {
        error_ = "cannot write the replay file '" + file + "': " + std::strerror(errno);
        return;
    }
    // Returning here leaves ok_ false and the observers unset, so nothing gathers presses for a
    // file that takes none.
    if (!WriteLine(ReplayFile::StartLine(start))) return;
    ok_ = true;
    // The observers are shared by the whole program and hold `this`, so one recorder may exist at
    // a time, and it must stay where it is until its destructor clears them.
    Button::pressObserver = [this](Button& b) { presses_.push_back(b.gameObject().Path()); };
    ServiceLayout::pressObserver = [this](const std::string& name) {
        servicePresses_.push_back(name);
    };
}

ReplayRecorder::~ReplayRecorder() {
    Button::pressObserver = nullptr;
    ServiceLayout::pressObserver = nullptr;
}

bool ReplayRecorder::WriteLine(const std::string& line) {
    // Cleared so that the message cannot carry the reason of some earlier failure; if it is still
    // 0 afterwards, no reason is given.
    errno = 0;
    if (std::fputs(line.c_str(), out_.get()) >= 0 && std::fputc('\n', out_.get()) != EOF &&
        std::fflush(out_.get()) == 0)
        return true;
    error_ = "cannot write the replay file '" + file_ + "'" +
             (errno ? std::string(": ") + std::strerror(errno) : std::string()) +
             (frames_ > 0 ? "; the recording stops after frame " + std::to_string(frames_)
                          : std::string());
    return false;
}

void ReplayRecorder::OnPhysicsStep(World& world, float) {
    // The input cannot change between the steps of one frame; the first step's is the frame's.
    if (inputFrame_ == world.clock().frameCount()) return;
    // Remembering the frame number makes later steps return early. A frame without a physics step
    // leaves input_ alone, so its line repeats the last input read.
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
        // Bit i stands for Key(i), the same layout ReplayPlayer takes apart.
        if (keys.Held(Key(i))) f.keysHeld |= uint64_t{1} << unsigned(i);
        if (keys.WentDown(Key(i))) f.keysDown |= uint64_t{1} << unsigned(i);
    }
    const Pointer& pointer = Pointer::Current();
    f.pointerHeld = pointer.GetButton(0);
    f.pointerDown = pointer.GetButtonDown(0);
    f.presses = std::move(presses_);
    // A moved-from vector has no promised content, so it is cleared before the next frame's
    // presses are added.
    presses_.clear();
    f.servicePresses = std::move(servicePresses_);
    servicePresses_.clear();
    if (!WriteLine(ReplayFile::FrameLine(f))) {
        ok_ = false;
        world.RequestQuit();
        return;
    }
    // Counted after the write succeeds, so an error message names the last frame written in full.
    ++frames_;
}

}  // namespace furrow
