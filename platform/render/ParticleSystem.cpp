/*
 * Keeps a list of short-lived world-space points that a renderer advances and reads. Update runs
 * only the emission clock, while Simulate moves, ages, removes and spawns. Both depend on the
 * playing flag: once it drops, Simulate still carries the remaining particles to the end of their
 * lives but spawns no more.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace furrow {

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    // With prewarm off the warm-up counts as done already, so Simulate skips it.
    warm_ = !settings.prewarm;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    // A hidden effect starts fresh when shown again.
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += world().clock().deltaTime();
    if (!looping && time_ >= duration) playing_ = false;
}

void ParticleSystem::Emit(const Vec3& origin) {
    // Xorshift never reaches zero from a non-zero seed. The low 24 bits give a value from 0 to 1,
    // both ends included.
    auto rnd = [this] {
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 17;
        rng_ ^= rng_ << 5;
        return (rng_ & 0xFFFFFF) / float(0xFFFFFF);
    };
    auto signedRnd = [&] { return rnd() * 2 - 1; };
    const ParticleSettings& s = settings;
    Quat rot = settings.followCamera ? Quat::Identity() : transform().rotation();
    Particle p;
    Vec3 local(signedRnd() * s.area.x * 0.5f, signedRnd() * s.area.y * 0.5f,
               signedRnd() * s.area.z * 0.5f);
    p.position = origin + rot * (s.offset + local);
    Vec3 dir = rot * s.direction.Normalized();
    p.velocity = dir * s.speed + Vec3(signedRnd(), signedRnd(), signedRnd()) * s.spread;
    p.lifetime = s.lifetime * (0.75f + 0.5f * rnd());
    p.size = s.size * (0.8f + 0.4f * rnd());
    p.spin = rnd() * 360;
    if (!s.colors.empty()) {
        const int n = int(s.colors.size());
        // With four colours a draw of 1 gives int(3.999) = 3, the last index; the min covers
        // rounding up to n.
        p.color = s.colors[std::min(n - 1, int(rnd() * (float(n) - 0.001f)))];
    } else {
        p.color = Color::Lerp(s.color, s.colorB, rnd());
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt, const Vec3& cameraPos, float density) {
    if (dt < 0) dt = 0;
    if (playing_ && !warm_) {
        // Set before the loop, because the nested calls pass this same check and would otherwise
        // recurse without end.
        warm_ = true;
        for (float t = 0; t < settings.lifetime; t += 0.1f) Simulate(0.1f, cameraPos);
    }
    const ParticleSettings& s = settings;
    // Clamped at zero so that strong drag over a long step stops a particle instead of reversing
    // it.
    float dragFactor = std::max(0.0f, 1.0f - s.drag * dt);
    Vec3 anchor = s.followCamera ? cameraPos : transform().position();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + s.gravity * dt) * dragFactor;
        p.position += p.velocity * dt;
        p.size += s.grow * dt;
        p.spin += 200 * dt;
        if (s.followCamera) {
            // Weather wraps round the camera instead of being left behind when it drives on.
            float hx = s.area.x * 0.5f, hz = s.area.z * 0.5f;
            if (p.position.x < anchor.x - hx) p.position.x += s.area.x;
            if (p.position.x > anchor.x + hx) p.position.x -= s.area.x;
            if (p.position.z < anchor.z - hz) p.position.z += s.area.z;
            if (p.position.z > anchor.z + hz) p.position.z -= s.area.z;
        }
    }
    // Expired particles go before emission, so their places under the limit are free for new ones.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    density = std::clamp(density, 0.0f, 1.0f);
    // The fraction carries over: 50 a second at 0.016 s adds 0.8, so the first frame emits none
    // and the second emits one, keeping 0.6.
    emitDebt_ += s.rate * density * dt;
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    const int limit = density >= 1 ? s.maxParticles : int(std::lround(s.maxParticles * density));
    for (int i = 0; i < n && int(particles_.size()) < limit; ++i) Emit(anchor);
}

}  // namespace furrow
