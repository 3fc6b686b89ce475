#pragma once
#include <cstdint>
#include <vector>

#include "app/NavGrid.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"
#include "platform/input/DrivingInput.h"

namespace furrow {

class GameObject;
class VehicleController;
class World;

/// Drives the current gameplay vehicle toward the route's destination (the minimap route's
/// destination, else the direction arrow's target) through its real vehicle controller, the way
/// a player would: throttle, steering and brake, no teleporting. It plans a way round the map's
/// solid obstacles on a walkability grid, follows it by pure pursuit, slows for corners, and
/// backs out when it gets stuck.
///
/// While on, the vehicle reads the autopilot's own driving input, so other controls cannot fight
/// it; switched off, the vehicle goes back to the player's input.
class Autopilot : public EngineSystem {
public:
    struct Settings {
        float cornerKmh = 11;       // speed through a right-angled corner
        float minLookAhead = 4.5f;  // metres
        float lookAheadPerKmh = 0.28f;
        float wheelbase = 2.5f;     // metres, for the steering geometry
        float arriveSlowdown = 0;   // metres before the destination to slow down (0: drive through)
        float stuckSeconds = 1.5f;  // barely moving for this long while driving: back out
        float reverseSeconds = 1.6f;
        float replanDistance = 7;   // metres off the planned way before planning again
    };

    explicit Autopilot(World& world);
    /// The world's autopilot (added on first use), off until switched on.
    static Autopilot& Of(World& world);

    void SetOn(bool on);
    bool isOn() const { return on_; }
    Settings settings;

    /// The way being followed (world points, start first); empty when there is none.
    const std::vector<Vec3>& path() const { return path_; }
    int plansMade() const { return plans_; }
    int recoveries() const { return recoveries_; }
    const DrivingInput& input() const { return input_; }

    void OnInput(World& world) override;
    void OnSceneUnload(World& world) override;

private:
    GameObject* Destination() const;
    void Release();
    void Plan(const Vec3& from, GameObject& destination);
    void Steer(GameObject& vehicle, VehicleController& vc, float dt);
    float CornerSpeed(const Vec3& at, float topKmh) const;

    World& world_;
    bool on_ = false;
    DrivingInput input_;
    NavGrid grid_;
    bool gridBuilt_ = false;
    ObjectRef vehicle_;
    ObjectRef destination_;
    Vec3 plannedTo_{};
    std::vector<Vec3> path_;
    size_t segment_ = 0;
    int plans_ = 0;
    int recoveries_ = 0;
    float stuckFor_ = 0;
    float reverseFor_ = 0;
    float reverseSteer_ = 0;
};

}  // namespace furrow
