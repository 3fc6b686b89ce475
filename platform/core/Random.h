#pragma once
#include <cstdint>
#include <random>

namespace furrow {

/// The run's one source of randomness, seeded once (`--seed`), so headless runs repeat exactly.
class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace furrow
