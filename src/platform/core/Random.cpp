/*
 * Draws every number from one generator, so results depend on the order of calls.
 */
#include "platform/core/Random.h"

namespace vl {
namespace {
std::mt19937_64& Gen() {
    // The fixed seed repeats the same sequence on each run until Seed is called.
    static std::mt19937_64 gen(20261226u);
    return gen;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Gen().seed(seed); }

int Random::Int(int minInclusive, int maxInclusive) {
    // The distribution requires ordered bounds; swapping makes Int(6, 1) equal Int(1, 6).
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(Gen());
}

float Random::Float(float min, float max) {
    if (max < min) std::swap(min, max);
    if (max == min) return min;
    return min + (max - min) * Value();
}

float Random::Value() {
    // 24 random bits give every float in [0, 1] including both ends' neighbourhood.
    return static_cast<float>(Gen()() >> 40) / static_cast<float>((1u << 24) - 1);
}

std::mt19937_64& Random::Generator() { return Gen(); }

}  // namespace vl
