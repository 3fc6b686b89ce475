#pragma once
// Collider settings kept in plain public fields that still tell the physics when code assigns
// them: every assignment bumps one process-wide count, so the physics re-reads the settings of
// its resting colliders only after some code changed one, instead of fingerprinting every
// collider at every step. Assign the whole value: writing one coordinate of a vector alone
// (`size.x = 2`) is not noticed.
#include <cstdint>

#include "platform/core/Math.h"

namespace furrow {

/// Count of collider-setting assignments so far, process-wide.
class ColliderEdits {
  public:
    static uint64_t Count() { return count_; }
    static void Note() { ++count_; }

  private:
    static inline uint64_t count_ = 0;
};

/// A vector setting of a collider (a box's size or centre): reads as a Vec3.
class ShapeVector : public Vec3 {
  public:
    ShapeVector() = default;
    ShapeVector(const Vec3& v) : Vec3(v) {}  // NOLINT(google-explicit-constructor): a field
    ShapeVector(const ShapeVector&) = default;
    ShapeVector& operator=(const Vec3& v) {
        Vec3::operator=(v);
        ColliderEdits::Note();
        return *this;
    }
    ShapeVector& operator=(const ShapeVector& v) { return *this = static_cast<const Vec3&>(v); }
    ShapeVector& operator+=(const Vec3& v) { return *this = *this + v; }
    ShapeVector& operator-=(const Vec3& v) { return *this = *this - v; }
    ShapeVector& operator*=(float s) { return *this = *this * s; }
};

/// The trigger switch of a collider: reads as a bool.
class TriggerFlag {
  public:
    TriggerFlag() = default;
    TriggerFlag(bool on) : on_(on) {}  // NOLINT(google-explicit-constructor): a field
    TriggerFlag(const TriggerFlag&) = default;
    TriggerFlag& operator=(bool on) {
        on_ = on;
        ColliderEdits::Note();
        return *this;
    }
    TriggerFlag& operator=(const TriggerFlag& other) { return *this = other.on_; }
    operator bool() const { return on_; }  // NOLINT(google-explicit-constructor)

  private:
    bool on_ = false;
};

}  // namespace furrow
