/*
 * Scans the sources in enum order, copies the first submitted input to the target, then empties
 * the slots for the next frame.
 */
#include "platform/input/DrivingArbiter.h"

#include "platform/core/World.h"

namespace furrow {

DrivingArbiter& DrivingArbiter::Of(World& world) { return *world.GetOrAddSystem<DrivingArbiter>(); }

void DrivingArbiter::Submit(DriveSource source, const DrivingInput& input) {
    submitted_[size_t(source)] = input;
}

void DrivingArbiter::Settle() {
    std::optional<DriveSource> winner;
    for (int i = 0; i < kSources && !winner; ++i)
        if (submitted_[size_t(i)]) winner = DriveSource(i);
    if (winner)
        *target_ = *submitted_[size_t(*winner)];
    else if (driver_)
        target_->Clear();  // the last source let go: so does the vehicle
    // Updated only after the branch above, which needs the previous driver to clear the target
    // just once.
    driver_ = winner;
    submitted_.fill(std::nullopt);
}

}  // namespace furrow
