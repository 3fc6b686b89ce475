#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace furrow {

class GameObject;

/// A pose of one part at a time of its clip: local position and rotation (Euler degrees).
struct AnimationKey {
    float time = 0;  // seconds from the start of the state
    Vec3 position;
    Vec3 euler;
};

/// The keys of one named child part ("Arm", "Door/Left": a path below the animator's object).
/// Keys are sorted by time; poses between keys are blended linearly. A track without keys that
/// turns (`spinDegreesPerSecond` non-zero) keeps its part spinning about `spinAxis`.
struct AnimationTrack {
    std::string part;
    std::vector<AnimationKey> keys;
    bool animatePosition = true;
    bool animateRotation = true;
    Vec3 spinAxis{1, 0, 0};
    float spinDegreesPerSecond = 0;
};

/// A named state: the tracks it moves and whether it loops. A finished non-looping state holds
/// its last pose (a machine that opened stays open), or moves on to `next` when that is set.
struct AnimationState {
    std::string name;
    std::vector<AnimationTrack> tracks;
    bool loop = false;
    float length = 0;  // seconds; 0: the last key's time
    /// Seconds over which keyed parts glide from wherever they are to the state's poses, so a
    /// state started halfway through another does not jump.
    float blendIn = 0;
    std::string next;
};

/// Plays named states on an object's parts ("Open", "Close", "Working", "Loading"...). Parts
/// move in game time, in windowed and headless runs alike, so game logic may rely on where they
/// are.
class Animator : public Component {
  public:
    /// Adds or replaces the state of that name.
    void AddState(AnimationState state);
    bool HasState(const std::string& name) const;
    /// Switches to the state; the same state still running keeps running (a finished one starts
    /// again). An unknown name leaves everything as it is and writes a warning to the log.
    void Play(const std::string& stateName);
    /// Jumps to the end pose of the state without playing it.
    void Snap(const std::string& stateName);

    const std::string& currentState() const { return current_; }
    /// Seconds since the current state began.
    float stateTime() const { return time_; }
    /// True while the current state moves (looping states always do).
    bool isPlaying() const;
    float speed = 1;
    /// A state started again each time the animator is enabled (a marker that bobs whenever it
    /// is shown); empty: none.
    std::string playOnEnable;
    /// Reduced motion: the states played on enable (a marker's bob and spin, there to catch the
    /// eye) hold their first pose on every animator while this is on; working parts still move.
    static void SetAttentionStill(bool still);
    static bool AttentionStill();

    void OnEnable() override;
    void Update() override;

  private:
    const AnimationState* Find(const std::string& name) const;
    void Apply(const AnimationState& state, float t, float dt);
    void RememberStartPoses(const AnimationState& state);

    std::vector<AnimationState> states_;
    // Poses the keyed parts had when the current state began (for its blend-in).
    std::vector<std::pair<Vec3, Quat>> startPoses_;
    std::string current_;
    float time_ = 0;
    bool finished_ = false;
};

}  // namespace furrow
