#pragma once
#include <cstdint>
#include <vector>

#include "game/autopilot/AutopilotErrands.h"
#include "game/autopilot/KeyboardHands.h"
#include "game/autopilot/NavGrid.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"
#include "platform/input/DrivingInput.h"

namespace furrow {

class GameObject;
class VehicleController;
class World;

/// Drives the vehicle the player drives now through its real vehicle controller, the way a player
/// would: throttle, steering and brake, no teleporting. Its errands say what to do next (hitch the
/// machine, fill it, load the cargo, work the field in passes, unload the harvester); with none
/// it heads for the route's destination (the minimap route's destination, else the direction
/// arrow's target). It plans a way round the map's solid obstacles on a walkability grid, follows
/// it by pure pursuit, slows for corners, and backs out when it gets stuck.
///
/// While on, it submits its driving input to the DrivingArbiter, where it wins over the player's
/// keys, pad and on-screen controls (a script's held input and a replay win over it).
///
/// It drives in one of two ways: exactly (any throttle and steering, following its plan closely)
/// or as a keyboard player (keys only, a reaction time late, aiming at a point well ahead, field
/// passes planned as a person works them), which is how the level times are judged fair.
class Autopilot : public EngineSystem {
  public:
    enum class Driver { Exact, Keyboard };
    struct Settings {
        float cornerKmh = 11;       // speed through a right-angled corner
        float minLookAhead = 4.5f;  // metres
        float lookAheadPerKmh = 0.28f;
        float wheelbase = 2.5f;     // metres, for the steering geometry
        float arriveSlowdown = 0;   // metres before the destination to slow down (0: drive through)
        float stuckSeconds = 1.5f;  // barely moving for this long while driving: back out
        float reverseSeconds = 1.6f;
        /// Turning slower than this at full lock while rolling counts as stuck too.
        float pinnedDegreesPerSecond = 3;
        float circleDegrees = 270;  // turned this far at full lock one way: drive straight out
        float straightMetres = 15;  // ... this far, or for this long at most
        float straightSeconds = 6;
        float replanDistance = 7;      // metres off the planned way before planning again
        float courseLookAhead = 3.2f;  // metres, on a field course (tighter than on the road)
        float courseLookAheadPerKmh = 0.15f;
        float keyboardAim = 8;  // metres ahead a keyboard player aims, on the road and the field
        float keyboardReached = 4;  // metres from a point of the way that count as there
    };

    explicit Autopilot(World& world);
    /// The world's autopilot (added on first use), off until switched on.
    static Autopilot& Of(World& world);

    /// Switches it on with that driver, or off.
    void SetOn(bool on, Driver driver = Driver::Exact);
    bool isOn() const { return on_; }
    Driver driver() const { return driver_; }
    Settings settings;

    /// The way being followed (world points, start first); empty when there is none.
    const std::vector<Vec3>& path() const { return path_; }
    int plansMade() const { return plans_; }
    int recoveries() const { return recoveries_; }
    /// Courses driven to their end so far (field work).
    int coursesDone() const { return coursesDone_; }
    AutopilotErrands errands;
    const DrivingInput& input() const { return input_; }
    /// The keyboard player's hands (their keys and reaction time).
    KeyboardHands hands;

    void OnInput(World& world) override;
    void OnSceneUnload(World& world) override;

  private:
    GameObject* Destination() const;
    void Release();
    /// Works out this frame's driving into `input_`; false when there is no vehicle to drive.
    bool DriveThisFrame(World& world);
    void Plan(const Vec3& from, GameObject& destination);
    /// The way to course point `from` and the course from there on.
    void PlanCourse(const Vec3& pos, size_t from);
    /// The course point the vehicle is heading for.
    size_t CourseProgress() const;
    /// A fresh way from `pos`: back onto the course, or to the destination.
    void Replan(const Vec3& pos);
    bool CourseDone(const Vec3& pos) const;
    void Steer(GameObject& vehicle, VehicleController& vc, float dt);
    float CornerSpeed(const Vec3& at, float topKmh) const;
    /// Hands the wish to the vehicle: as it is, or through the keyboard player's hands.
    void Drive(const DrivingWish& wish, float dt);

    World& world_;
    bool on_ = false;
    Driver driver_ = Driver::Exact;
    DrivingInput input_;
    NavGrid grid_;
    bool gridBuilt_ = false;
    ObjectRef vehicle_;
    ObjectRef destination_;
    Vec3 plannedTo_{};
    std::vector<Vec3> path_;
    /// Speed of each point of the way in km/h; below 0 where the corners decide.
    std::vector<float> speeds_;
    std::vector<CoursePoint> course_;
    uint32_t courseId_ = 0;  // the course being driven, 0 for a way to a destination
    size_t courseBase_ = 0;  // the index in path_ of course point courseFrom_
    size_t courseFrom_ = 0;
    uint32_t leftCourseId_ = 0;  // the course left for an errand, and the point it was heading for
    size_t leftAt_ = 0;
    int coursesDone_ = 0;
    size_t segment_ = 0;
    int plans_ = 0;
    int recoveries_ = 0;
    float stuckFor_ = 0;
    float reverseFor_ = 0;
    float sinceRecovery_ = 1e9f;
    int repeats_ = 0;   // recoveries in a row, each soon after the last
    float turned_ = 0;  // degrees turned at full lock one way, in a row
    float turningWay_ = 0;
    float straightFor_ = 0;
    Vec3 straightFrom_{};
    float lastHeading_ = 0;
    float reverseSteer_ = 0;
};

}  // namespace furrow
