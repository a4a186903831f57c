#pragma once
// The one seedable random source of the game.
#include <cstdint>
#include <random>

namespace vl {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // An integer from minInclusive to maxInclusive, both included.
    static int Int(int minInclusive, int maxInclusive);
    // A float in [min, max].
    static float Float(float min, float max);
    // A float in [0, 1].
    static float Value();
    static std::mt19937_64& Generator();
};

}  // namespace vl
