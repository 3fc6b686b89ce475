#pragma once
// The machine kinds the whole farming subsystem switches on, and what each kind is like.
#include <cstdint>
#include <optional>
#include <string>

namespace furrow {

enum class machineType : int32_t {
    grassCutter = 0,
    grassLiner = 1,
    haymaker = 2,
    grassPicker = 3,
    landHorsch = 4,
    ruchAxis = 5,
    waterTanker = 6,
    pesticideSeeds = 7,
    sprayingTanker = 8,
    trolly = 9,
    harvester = 10,
    grassCutterFreeMode = 11,
    landHorschFreeMode = 12,
};

inline constexpr int kMachineKindCount = 13;

/// The kind's name as level files and messages write it ("grassCutter").
const char* MachineKindName(machineType kind);
/// The kind of that name, if any.
std::optional<machineType> MachineKindFromName(const std::string& name);

/// Towed through a joint and the trailer wheels (haymaker, picker, tankers, trolley).
bool IsTowedKind(machineType kind);
/// Hitched onto the tractor's hitch point (cutters, liner, plough, seeders, free-mode tools).
bool IsRigidKind(machineType kind);
/// The free-mode tools, which can be unhitched again.
bool IsFreeModeKind(machineType kind);
/// Rigid kinds that ride 1.5 m higher on every tractor but the first (liner, plough, seeders).
bool RidesHigherOnBigTractors(machineType kind);

}  // namespace furrow

namespace furrow {

/// Follow-camera framing while a machine of this kind is hitched (or driven), metres.
float DefaultCameraDistance(machineType kind);
float DefaultCameraHeight(machineType kind);

}  // namespace furrow
