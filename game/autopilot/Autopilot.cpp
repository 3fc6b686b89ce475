#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/ArrowDir.h"
#include "game/gameplay/GameController.h"
#include "platform/core/World.h"
#include "platform/input/DrivingArbiter.h"
#include "platform/minimap/MinimapRoutes.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {
namespace {

float GroundDistance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

/// Closest point to `p` on segment ab (ground plane), and how far along ab it lies (0..1).
Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p, float& fraction) {
    const Vec3 ab{b.x - a.x, 0, b.z - a.z};
    const float lengthSquared = ab.x * ab.x + ab.z * ab.z;
    fraction =
        lengthSquared < 1e-6f
            ? 0
            : std::clamp(((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / lengthSquared, 0.0f, 1.0f);
    return {a.x + ab.x * fraction, 0, a.z + ab.z * fraction};
}

}  // namespace

Autopilot::Autopilot(World& world) : world_(world) {}

Autopilot& Autopilot::Of(World& world) { return *world.GetOrAddSystem<Autopilot>(); }

void Autopilot::SetOn(bool on, Driver driver) {
    if (on && on_ && driver != driver_) Release();
    if (on) {
        driver_ = driver;
        errands.SetPersonPlanning(driver == Driver::Keyboard);
    }
    if (on_ == on) return;
    on_ = on;
    if (!on) Release();
}

void Autopilot::Drive(const DrivingWish& wish, float dt) {
    if (driver_ == Driver::Keyboard)
        hands.Drive(wish, dt, input_);
    else
        input_.Set(wish.throttle, wish.steer, wish.brake);
}

void Autopilot::Release() {
    vehicle_.reset();
    destination_.reset();
    path_.clear();
    speeds_.clear();
    course_.clear();
    courseId_ = 0;
    input_.Clear();
    hands.Reset();
}

void Autopilot::OnSceneUnload(World&) {
    Release();
    leftCourseId_ = 0;
    grid_ = NavGrid();
    gridBuilt_ = false;
}

GameObject* Autopilot::Destination() const {
    GameController* gc = GameController::instance;
    if (!gc) return nullptr;
    if (gc->minimapRoutes)
        if (GameObject* routeEnd = gc->minimapRoutes->destination()) return routeEnd;
    if (gc->arrowDir)
        if (auto* arrow = gc->arrowDir->GetComponent<ArrowDir>()) return arrow->target;
    return nullptr;
}

void Autopilot::Plan(const Vec3& from, GameObject& destination) {
    const Vec3 to = destination.transform().position();
    path_ = grid_.FindPath(from, to);
    if (path_.empty()) path_ = {from, to};  // nothing better: head straight for it
    speeds_.assign(path_.size(), -1);
    segment_ = 0;
    courseId_ = 0;
    destination_ = ObjectRef(&destination);
    plannedTo_ = to;
    ++plans_;
}

void Autopilot::PlanCourse(const Vec3& pos, size_t from) {
    from = std::min(from, course_.size() - 1);
    // A run-in that reaches into a fence or a hedge starts where the way is clear instead.
    while (from + 1 < course_.size() && !course_[from].working &&
           grid_.Blocked(course_[from].position))
        ++from;
    path_ = grid_.FindPath(pos, course_[from].position);
    if (path_.size() < 2) path_ = {pos, course_[from].position};
    speeds_.assign(path_.size(), -1);
    courseBase_ = path_.size() - 1;
    courseFrom_ = from;
    speeds_.back() = course_[from].kmh;
    for (size_t i = from + 1; i < course_.size(); ++i) {
        path_.push_back(course_[i].position);
        speeds_.push_back(course_[i].kmh);
    }
    segment_ = 0;
    destination_.reset();
    ++plans_;
}

void Autopilot::Replan(const Vec3& pos) {
    if (courseId_ != 0)
        PlanCourse(pos, CourseProgress());
    else
        path_.clear();
}

size_t Autopilot::CourseProgress() const {
    if (segment_ + 1 <= courseBase_) return courseFrom_;
    return courseFrom_ + (segment_ + 1 - courseBase_);
}

bool Autopilot::CourseDone(const Vec3& pos) const {
    if (courseId_ == 0 || path_.size() < 2 || segment_ + 2 < path_.size()) return false;
    float fraction;
    ClosestOnSegment(path_[segment_], path_[segment_ + 1], pos, fraction);
    return fraction > 0.98f || GroundDistance(pos, path_.back()) < 2;
}

float Autopilot::CornerSpeed(const Vec3& at, float topKmh) const {
    // The sharpest turn within braking reach sets the speed: 90 degrees -> cornerKmh.
    float limit = topKmh;
    float along = GroundDistance(at, path_[std::min(segment_ + 1, path_.size() - 1)]);
    for (size_t i = segment_ + 1; i + 1 < path_.size() && along < 40; ++i) {
        const Vec3 incoming = path_[i] - path_[i - 1], outgoing = path_[i + 1] - path_[i];
        const float inLength = std::sqrt(incoming.x * incoming.x + incoming.z * incoming.z),
                    outLength = std::sqrt(outgoing.x * outgoing.x + outgoing.z * outgoing.z);
        if (inLength < 1e-3f || outLength < 1e-3f) continue;
        const float cosTurn =
            std::clamp((incoming.x * outgoing.x + incoming.z * outgoing.z) / (inLength * outLength),
                       -1.0f, 1.0f);
        const float turn = std::acos(cosTurn) * kRad2Deg;
        if (turn > 12) {
            const float sharp = std::clamp(turn / 90.0f, 0.0f, 2.0f);
            const float cornerKmh = topKmh - (topKmh - settings.cornerKmh) * std::min(sharp, 1.0f) -
                                    std::max(0.0f, sharp - 1) * settings.cornerKmh * 0.4f;
            // Room to slow down grows with distance to the corner (about 1 km/h per metre).
            limit = std::min(limit, cornerKmh + along * 1.0f);
        }
        along += outLength;
    }
    // Points with a speed of their own (a field course): slow down in time for them.
    along = GroundDistance(at, path_[std::min(segment_ + 1, path_.size() - 1)]);
    for (size_t i = segment_ + 1; i < path_.size() && i < speeds_.size() && along < 40; ++i) {
        if (speeds_[i] >= 0) limit = std::min(limit, speeds_[i] + along * 1.0f);
        if (i + 1 < path_.size()) along += GroundDistance(path_[i], path_[i + 1]);
    }
    if (segment_ + 1 < speeds_.size() && speeds_[segment_ + 1] >= 0 && courseId_ != 0)
        return std::max(limit, 3.0f);
    return std::max(limit, settings.cornerKmh * 0.6f);
}

void Autopilot::Steer(GameObject& vehicle, VehicleController& vc, float dt) {
    const Transform& t = vehicle.transform();
    const Vec3 pos{t.position().x, 0, t.position().z};
    const float speed = vc.speedKmh();

    // Advance along the way: the nearest point on the current or a later segment.
    float bestDistance = 1e9f;
    size_t bestSegment = segment_;
    for (size_t i = segment_; i + 1 < path_.size() && i < segment_ + 4; ++i) {
        float fraction;
        const float distance =
            GroundDistance(ClosestOnSegment(path_[i], path_[i + 1], pos, fraction), pos);
        if (distance < bestDistance - 0.01f) bestDistance = distance, bestSegment = i;
    }
    segment_ = bestSegment;
    // A player takes a point of the way beside or behind as reached once near it, instead of
    // circling back onto it.
    if (driver_ == Driver::Keyboard)
        while (segment_ + 2 < path_.size() &&
               GroundDistance(pos, path_[segment_ + 1]) < settings.keyboardReached) {
            const Vec3 local = t.InverseTransformPoint(
                {path_[segment_ + 1].x, t.position().y, path_[segment_ + 1].z});
            if (local.z > std::fabs(local.x)) break;  // ahead: it drives through it
            ++segment_;
        }

    // Look ahead along the way.
    const bool onCourse = courseId_ != 0 && segment_ + 1 > courseBase_;
    float lookAhead =
        onCourse ? settings.courseLookAhead + std::max(0.0f, speed) * settings.courseLookAheadPerKmh
                 : settings.minLookAhead + std::max(0.0f, speed) * settings.lookAheadPerKmh;
    if (driver_ == Driver::Keyboard) lookAhead = settings.keyboardAim;
    float fraction;
    Vec3 closest = ClosestOnSegment(path_[segment_], path_[segment_ + 1], pos, fraction);
    float left = lookAhead;
    size_t i = segment_;
    Vec3 aim = closest;
    for (;;) {
        const float toNext = GroundDistance(aim, path_[i + 1]);
        if (toNext >= left || i + 2 >= path_.size()) {
            const float share = toNext < 1e-4f ? 0 : std::min(1.0f, left / toNext);
            aim = Lerp(aim, path_[i + 1], share);
            // Past the end of the way: keep aiming through the destination.
            if (toNext < left && i + 2 >= path_.size()) {
                const Vec3 dir = (path_[i + 1] - path_[i]).Normalized();
                aim = path_[i + 1] + dir * (left - toNext);
            }
            break;
        }
        left -= toNext;
        aim = path_[++i];
    }

    Vec3 local = t.InverseTransformPoint({aim.x, t.position().y, aim.z});
    // A vehicle steered at the back (the harvester) turns about its front axle: aim from there.
    float wheelbase = settings.wheelbase;
    float steeredZ = 0, fixedZ = 0;
    int steered = 0, fixed = 0;
    for (const WheelSettings& w : vc.settings.wheels)
        (w.steered ? steeredZ : fixedZ) += w.position.z, ++(w.steered ? steered : fixed);
    if (steered && fixed && steeredZ / float(steered) < fixedZ / float(fixed)) {
        wheelbase = fixedZ / float(fixed) - steeredZ / float(steered);
        local.z -= fixedZ / float(fixed);
    }
    const float alpha = std::atan2(local.x, local.z);
    const float distance = std::max(1.0f, std::sqrt(local.x * local.x + local.z * local.z));
    const float curvature = 2 * std::sin(alpha) / distance;
    const float wheelAngle = std::atan(wheelbase * curvature) * kRad2Deg;
    float steer = std::clamp(wheelAngle / vc.settings.maxSteerAngle, -1.0f, 1.0f);
    // Aiming well behind: turn round at full lock (straight behind, sin(alpha) says nothing).
    if (std::fabs(alpha) > 1.75f) steer = local.x < 0 ? -1.0f : 1.0f;

    float target = CornerSpeed(pos, vc.settings.topSpeedKmh);
    if (std::fabs(alpha) > 1.2f) target = std::min(target, settings.cornerKmh * 0.7f);  // behind us
    // Keys steer full lock or nothing, and less of it the faster: a player slows for a turn
    // that needs all of it, and creeps round an aim well off to the side.
    if (driver_ == Driver::Keyboard && std::fabs(steer) > 0.95f)
        target = std::min(target, settings.cornerKmh * (std::fabs(alpha) > 0.7f ? 0.35f : 0.7f));
    float throttle = std::clamp((target - speed) * 0.25f + 0.35f, 0.0f, 1.0f);
    float brake = 0;
    if (speed > target + 2.5f) {
        throttle = 0;
        brake = std::clamp((speed - target) * 0.12f, 0.0f, 1.0f);
    }

    // Stuck against something: back out, steering the other way, then plan again.
    if (reverseFor_ > 0) {
        reverseFor_ -= dt;
        Drive({-1, reverseSteer_, 0}, dt);
        if (reverseFor_ <= 0) Replan(vehicle.transform().position());
        return;
    }
    // A player also notices being pinned (full lock and rolling, but the heading will not
    // change: pushed along a fence) and circling (a way that starts inside the turning circle is
    // never reached at full lock: drive straight out for a while and come round again).
    const bool player = driver_ == Driver::Keyboard;
    const Vec3 ahead = t.forward();
    const float heading = std::atan2(ahead.x, ahead.z);
    const float turnRate =
        std::remainder(heading - lastHeading_, 2 * kPi) * kRad2Deg / std::max(dt, 1e-4f);
    lastHeading_ = heading;
    const bool pinned = player && std::fabs(steer) > 0.95f && std::fabs(speed) >= 1.5f &&
                        std::fabs(turnRate) < settings.pinnedDegreesPerSecond;
    const float lock = player && std::fabs(steer) > 0.95f ? (steer > 0 ? 1.0f : -1.0f) : 0.0f;
    turned_ = lock != 0 && lock == turningWay_ ? turned_ + std::fabs(turnRate) * dt : 0;
    turningWay_ = lock;
    if (turned_ > settings.circleDegrees) {
        turned_ = 0;
        straightFor_ = settings.straightSeconds;
        straightFrom_ = pos;
        ++recoveries_;
    }
    if (straightFor_ > 0) {
        straightFor_ -= dt;
        if (GroundDistance(pos, straightFrom_) > settings.straightMetres) straightFor_ = 0;
        Drive({std::clamp((settings.cornerKmh - speed) * 0.25f + 0.35f, 0.0f, 1.0f), 0, 0}, dt);
        if (straightFor_ <= 0) Replan(vehicle.transform().position());
        return;
    }
    if (throttle > 0.3f && (std::fabs(speed) < 1.5f || pinned))
        stuckFor_ += pinned ? dt * 0.75f : dt;
    else
        stuckFor_ = 0;
    sinceRecovery_ += dt;
    if (stuckFor_ > settings.stuckSeconds) {
        stuckFor_ = 0;
        // Stuck again soon after backing out: back out further this time.
        repeats_ = player && sinceRecovery_ < 12 ? std::min(repeats_ + 1, 3) : 0;
        sinceRecovery_ = 0;
        reverseFor_ = settings.reverseSeconds * float(1 + repeats_);
        reverseSteer_ = steer >= 0 ? -1.0f : 1.0f;
        ++recoveries_;
    }
    Drive({throttle, steer, brake}, dt);
}

void Autopilot::OnInput(World& world) {
    if (on_ && DriveThisFrame(world))
        DrivingArbiter::Of(world).Submit(DriveSource::Autopilot, input_);
}

bool Autopilot::DriveThisFrame(World& world) {
    GameObject* vehicle = AutopilotErrands::LiveVehicle();
    if (vehicle != vehicle_.get()) {
        Release();
        vehicle_ = ObjectRef(vehicle);
    }
    if (!vehicle || !vehicle->activeInHierarchy()) return false;
    auto* vc = vehicle->GetComponent<VehicleController>();
    if (!vc) return false;
    if (!vc->isControllerOn()) {
        input_.Clear();
        return true;
    }
    if (!gridBuilt_) {
        grid_.Build(world);
        gridBuilt_ = true;
    }
    const Vec3 pos = vehicle->transform().position();
    const bool done = CourseDone(pos);
    if (done) ++coursesDone_;
    const AutopilotGoal goal = errands.Next(world, *vehicle, done);
    const float dt = world.clock().unscaledDeltaTime() * world.clock().timeScale();

    if (goal.kind == AutopilotGoal::Kind::Hold) {
        stuckFor_ = 0;
        Drive({0, 0, 1}, dt);
        return true;
    }
    if (goal.kind == AutopilotGoal::Kind::Course && goal.course && !goal.course->empty()) {
        if (goal.courseId != courseId_) {
            course_ = *goal.course;
            // Back from an errand (the harvester's unloading) on the same course: go on where
            // it was left, not from its first pass again.
            const size_t from = goal.courseId == leftCourseId_ ? leftAt_ : 0;
            courseId_ = goal.courseId;
            PlanCourse(pos, from);
        } else if (reverseFor_ <= 0 && segment_ + 1 < path_.size()) {
            // Strayed from the course: find the way back to the point it was heading for.
            float fraction;
            const Vec3 on = ClosestOnSegment(path_[segment_], path_[segment_ + 1], pos, fraction);
            if (GroundDistance(on, pos) > settings.replanDistance)
                PlanCourse(pos, CourseProgress());
        }
        if (path_.size() >= 2) Steer(*vehicle, *vc, dt);
        return true;
    }
    if (courseId_ != 0) {
        leftCourseId_ = courseId_;
        leftAt_ = CourseProgress();
        path_.clear();
        courseId_ = 0;
    }
    GameObject* destination = goal.kind == AutopilotGoal::Kind::Reach ? goal.target : Destination();
    if (!destination) {
        path_.clear();
        Drive({0, 0, 1}, dt);
        return true;
    }
    bool replan = path_.size() < 2 || destination != destination_.get() ||
                  GroundDistance(destination->transform().position(), plannedTo_) > 2;
    if (!replan) {
        float fraction;
        const Vec3 on = ClosestOnSegment(path_[segment_], path_[segment_ + 1], pos, fraction);
        replan = GroundDistance(on, pos) > settings.replanDistance;
    }
    if (replan && reverseFor_ <= 0) Plan(pos, *destination);
    if (path_.size() < 2) return true;
    Steer(*vehicle, *vc, dt);
    return true;
}

}  // namespace furrow
