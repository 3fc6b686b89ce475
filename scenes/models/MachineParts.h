#pragma once
// What the farm wiring needs from a machine's looks: the parts it hands to the farming
// components and the geometry of the colliders it adds. Filled by the machine builders.
#include "platform/core/Math.h"
#include "platform/vehicle/VehicleSettings.h"

namespace furrow {

class GameObject;

/// Geometry is in the machine root's frame, +Z forward. Rigidly hitched kinds have their origin
/// at the hitch point (kHitchHeight above the ground); towed kinds and the harvester on the
/// ground under their middle.
struct MachineParts {
    GameObject* model = nullptr;          // root child 0
    GameObject* highlighter = nullptr;    // shown while the machine waits
    GameObject* effect = nullptr;         // working effect, hidden
    GameObject* indicator = nullptr;      // sowing / spraying indicator, hidden; may be null
    GameObject* load = nullptr;           // load inside (hopper, tank, trolley bed), hidden
    GameObject* pour = nullptr;           // harvester's pouring grain, trolley's tipping dust
    GameObject* cargo = nullptr;          // trolley: the transport cargo, hidden
    GameObject* drop = nullptr;           // where swaths, hay rows and new bales appear
    GameObject* spawnTemplate = nullptr;  // swath, hay row or bale template, hidden
    GameObject* baleIntake = nullptr;     // grass picker: a bale while it is formed
    GameObject* baleHolder = nullptr;     // grass picker: the stack
    Vec3 bodySize{2.4f, 1.0f, 1.4f}, bodyCenter{};
    Vec3 workSize{2.8f, 2.8f, 1.2f}, workCenter{};
    Vec3 hitchPoint{};  // towed kinds: the drawbar eye
    float mass = 800;   // kilograms
    VehicleSettings wheels;
};

/// Height of the tractor's hitch point above the ground, metres: rigid tools hang there.
inline constexpr float kHitchHeight = 0.6f;

}  // namespace furrow
