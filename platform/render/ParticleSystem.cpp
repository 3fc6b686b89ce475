#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace furrow {

ParticleSettings ParticleSettings::For(ParticleKind kind) {
    ParticleSettings s;
    switch (kind) {
        case ParticleKind::Rain:
            s.rate = 2200;
            s.lifetime = 1.3f;
            s.speed = 17;
            s.spread = 0.6f;
            s.direction = {0.08f, -1, 0.05f};
            s.gravity = {0, 0, 0};
            s.area = {44, 24, 44};
            s.offset = {0, 10, 0};
            s.size = 0.035f;
            s.color = Color::Hex(0xC4D2DE, 0.55f);
            s.colorB = s.color;
            s.followCamera = true;
            s.prewarm = true;
            s.maxParticles = 3000;
            break;
        case ParticleKind::Snow:
            s.rate = 450;
            s.lifetime = 7;
            s.speed = 1.4f;
            s.spread = 0.5f;
            s.direction = {0, -1, 0};
            s.gravity = {0, 0, 0};
            s.area = {46, 18, 46};
            s.offset = {0, 7, 0};
            s.size = 0.075f;
            s.color = Color(1, 1, 1, 0.95f);
            s.colorB = Color::Hex(0xE8F0FA, 0.9f);
            s.followCamera = true;
            s.prewarm = true;
            s.maxParticles = 3200;
            break;
        case ParticleKind::Confetti:
            s.rate = 320;
            s.lifetime = 3.2f;
            s.speed = 8;
            s.spread = 3.5f;
            s.direction = {0, 1, 0};
            s.gravity = {0, -5, 0};
            s.drag = 1.1f;
            s.area = {3, 0.5f, 3};
            s.size = 0.2f;
            s.color = Color::Hex(0xF24B6A);
            s.colorB = Color::Hex(0x3FB6F2);
            s.maxParticles = 900;
            break;
        case ParticleKind::Dust:
            s.rate = 28;
            s.lifetime = 1.6f;
            s.speed = 0.9f;
            s.spread = 0.7f;
            s.direction = {0, 1, 0};
            s.gravity = {0, 0.25f, 0};
            s.drag = 0.8f;
            s.area = {1.2f, 0.2f, 0.6f};
            s.size = 0.5f;
            s.grow = 0.9f;
            s.color = Color::Hex(0xC7A57A, 0.45f);
            s.colorB = Color::Hex(0xB89468, 0.4f);
            s.maxParticles = 120;
            break;
        case ParticleKind::Coins:
            s.rate = 18;
            s.lifetime = 1.4f;
            s.speed = 5.5f;
            s.spread = 1.4f;
            s.direction = {0, 1, 0};
            s.gravity = {0, -9.8f, 0};
            s.area = {0.6f, 0.2f, 0.6f};
            s.size = 0.36f;
            s.color = Color::Hex(0xF6C744);
            s.colorB = Color::Hex(0xE8A92A);
            s.maxParticles = 80;
            break;
        case ParticleKind::Filling:
            s.rate = 140;
            s.lifetime = 0.9f;
            s.speed = 3;
            s.spread = 0.25f;
            s.direction = {0, -1, 0};
            s.gravity = {0, -9.8f, 0};
            s.area = {0.3f, 0.1f, 0.3f};
            s.size = 0.13f;
            s.color = Color::Hex(0xE8C547);
            s.colorB = Color::Hex(0xD9B45A);
            s.maxParticles = 300;
            break;
    }
    return s;
}

ParticleSystem::ParticleSystem(ParticleKind k) : kind(k), settings(ParticleSettings::For(k)) {
    if (k == ParticleKind::Confetti || k == ParticleKind::Coins) {
        looping = false;
        duration = 1.2f;
    }
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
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
    if (kind == ParticleKind::Confetti) {
        static const Color kConfetti[] = {Color::Hex(0xF24B6A), Color::Hex(0x3FB6F2),
                                          Color::Hex(0xF6D13A), Color::Hex(0x6DD36A),
                                          Color::Hex(0xB070F0), Color::Hex(0xFF9A3C)};
        p.color = kConfetti[int(rnd() * 5.999f)];
    } else {
        p.color = Color::Lerp(s.color, s.colorB, rnd());
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt, const Vec3& cameraPos) {
    if (dt < 0) dt = 0;
    if (playing_ && !warm_) {
        warm_ = true;
        for (float t = 0; t < settings.lifetime; t += 0.1f) Simulate(0.1f, cameraPos);
    }
    const ParticleSettings& s = settings;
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
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    emitDebt_ += s.rate * dt;
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    for (int i = 0; i < n && int(particles_.size()) < s.maxParticles; ++i) Emit(anchor);
}

}  // namespace furrow
