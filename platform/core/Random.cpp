#include "platform/core/Random.h"

namespace furrow {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Own mapping rather than std::uniform_int_distribution, whose output differs between
    // standard libraries: a seed must mean the same game everywhere.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do v = engine_();
    while (v >= limit);
    return int(int64_t(minInclusive) + int64_t(v % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    double unit = double(engine_() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
    return float(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace furrow
