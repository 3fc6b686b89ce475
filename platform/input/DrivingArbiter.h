#pragma once
#include <array>
#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/input/DrivingInput.h"

namespace furrow {

/// Who may drive, highest first. A replay plays back what was recorded whatever else happens; a
/// script's held input overrides the autopilot it may have switched on; the autopilot overrides
/// the player's own hands; of those, the keys and the pad come before the on-screen controls.
enum class DriveSource { Replay, Script, Autopilot, Devices, Screen };

/// The one writer of the player's driving input. Each source that wants to drive submits its
/// input for the coming frame; once every system has read its devices, the highest source that
/// submitted wins and its input is written, and the submissions are spent. A source that stops
/// submitting stops driving: when none is left the input is let go once (everything released),
/// then left as it stands until a source submits again.
class DrivingArbiter : public EngineSystem {
  public:
    static constexpr int kSources = int(DriveSource::Screen) + 1;

    /// The world's arbiter (added on first use), writing into DrivingInput::Player().
    static DrivingArbiter& Of(World& world);
    DrivingArbiter() = default;
    /// An arbiter writing somewhere else (tests, demos with their own vehicle).
    explicit DrivingArbiter(DrivingInput& target) : target_(&target) {}

    /// `source` wants to drive with `input` in the coming frame. Submitted again by the same
    /// source before the frame settles, the later input counts.
    void Submit(DriveSource source, const DrivingInput& input);
    /// Settles the frame: the winner's input is written (see the class comment).
    void Settle();
    /// The source that drives since the last settling; none when no source submitted.
    std::optional<DriveSource> driver() const { return driver_; }

    void OnInputSettled(World&) override { Settle(); }

  private:
    DrivingInput* target_ = &DrivingInput::Player();
    std::array<std::optional<DrivingInput>, kSources> submitted_{};
    std::optional<DriveSource> driver_;
};

}  // namespace furrow
