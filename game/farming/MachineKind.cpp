/*
 * Translates machine kinds to and from their names and answers, from the kind alone, how a machine
 * is attached and how the camera frames it.
 */
#include "game/farming/MachineKind.h"

namespace furrow {
namespace {

// Indexed by enum value, so the order must match machineType: harvester is 10 and stands eleventh.
// A missing name would leave a null entry, which the string comparison in MachineKindFromName must
// not meet.
constexpr const char* kMachineKindNames[kMachineKindCount] = {
    "grassCutter", "grassLiner",          "haymaker",           "grassPicker",    "landHorsch",
    "ruchAxis",    "waterTanker",         "pesticideSeeds",     "sprayingTanker", "trolly",
    "harvester",   "grassCutterFreeMode", "landHorschFreeMode",
};

}  // namespace

const char* MachineKindName(machineType kind) {
    const int i = int(kind);
    return i >= 0 && i < kMachineKindCount ? kMachineKindNames[i] : "unknown";
}

// The match is exact, including case; "unknown" yields no kind.
std::optional<machineType> MachineKindFromName(const std::string& name) {
    for (int i = 0; i < kMachineKindCount; ++i)
        if (name == kMachineKindNames[i]) return machineType(i);
    return std::nullopt;
}

// A new kind counts as not towed, and therefore as rigid, until it is listed here.
bool IsTowedKind(machineType kind) {
    switch (kind) {
        case machineType::haymaker:
        case machineType::grassPicker:
        case machineType::waterTanker:
        case machineType::sprayingTanker:
        case machineType::trolly:
            return true;
        default:
            return false;
    }
}

// The harvester is driven itself, so it is neither towed nor rigid.
bool IsRigidKind(machineType kind) { return !IsTowedKind(kind) && kind != machineType::harvester; }

bool IsFreeModeKind(machineType kind) {
    return kind == machineType::grassCutterFreeMode || kind == machineType::landHorschFreeMode;
}

bool RidesHigherOnBigTractors(machineType kind) {
    return kind == machineType::grassLiner || kind == machineType::landHorsch ||
           kind == machineType::ruchAxis || kind == machineType::pesticideSeeds;
}

}  // namespace furrow

namespace furrow {

float DefaultCameraDistance(machineType kind) {
    if (kind == machineType::harvester) return 16;
    // Tested before the towed rule, which would give the trolley 14.
    if (kind == machineType::trolly) return 15;
    return IsTowedKind(kind) ? 14 : 11;
}

float DefaultCameraHeight(machineType kind) {
    if (kind == machineType::harvester) return 7;
    return IsTowedKind(kind) ? 6 : 5;
}

}  // namespace furrow
