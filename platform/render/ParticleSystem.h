#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace furrow {

/// How a particle is drawn: a streak along its velocity, a soft dot, a flake, a growing puff,
/// a tumbling flat chip, or a disc spinning about its upright axis.
enum class ParticleShape { Streak, Dot, Flake, Puff, Chip, Disc };

/// How an effect emits, moves and draws its particles. The game's effects come from its data.
struct ParticleSettings {
    ParticleShape shape = ParticleShape::Dot;
    float rate = 50;              // particles per second while playing
    float lifetime = 2;           // seconds
    float speed = 2;              // m/s along `direction` at birth
    float spread = 0.3f;          // random part of the start velocity, m/s
    Vec3 direction{0, 1, 0};      // in the object's space
    Vec3 gravity{0, -9.8f, 0};    // m/s^2, world space
    Vec3 area{0.5f, 0.5f, 0.5f};  // emitter box size, metres
    Vec3 offset{0, 0, 0};         // emitter box centre from the object (or the camera), metres
    float grow = 0;               // size added per second of age, metres
    float size = 0.15f;           // metres
    Color color = Color::White();
    Color colorB = Color::White();  // each particle takes a random blend of color and colorB
    /// When given, each particle takes one of these at random instead of a blend.
    std::vector<Color> colors;
    float drag = 0;  // fraction of velocity lost per second
    /// Weather effects follow the main camera so it always rains where the player looks.
    bool followCamera = false;
    /// Starts as if it had already been running for a lifetime (weather is there at once).
    bool prewarm = false;
    int maxParticles = 500;
};

/// One live particle (world space).
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    float spin = 0;
    Color color;
};

/// A particle effect (weather, dust, a burst of sparkles). Play starts emitting, Stop ends the
/// emission (particles already out fade away). Non-looping effects stop by themselves after
/// `duration` seconds. Time runs in game time, so effects stand still behind the pause screen.
/// Headless it keeps only its playing state; particles move only when a renderer asks
/// (Simulate), so tests and the autopilot pay nothing for them.
class ParticleSystem : public Component {
  public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings_) : settings(std::move(settings_)) {}

    ParticleSettings settings;
    bool playOnEnable = true;
    bool looping = true;
    float duration = 2;  // seconds of emission when not looping

    void Play();
    void Stop();
    /// Removes every live particle at once.
    void Clear();
    bool isPlaying() const { return playing_; }
    /// Seconds since Play.
    float time() const { return time_; }

    /// Moves particles by `dt` seconds and emits new ones; `cameraPos` anchors followCamera
    /// effects. `density` (0..1) scales the emission rate and the particle limit alike, so a
    /// slow machine's weather is thinner rather than shorter-lived. Called by the renderer once
    /// per frame.
    void Simulate(float dt, const Vec3& cameraPos, float density = 1);
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Emit(const Vec3& origin);

    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    bool warm_ = false;
    uint32_t rng_ = 0x9E3779B9u;
    std::vector<Particle> particles_;
};

}  // namespace furrow
