#include "learner/WordRandom.h"

#include "platform/core/Random.h"

// The engine's generator: one seed (the command line's, or a test's) makes a
// whole run repeatable, word choices included, so a kept input script always
// meets the same words in the same places.
std::mt19937_64& WordRandom::Generator() { return vl::Random::Generator(); }

void WordRandom::Seed(uint64_t seed) { vl::Random::Seed(seed); }

int WordRandom::Int(int minInclusive, int maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(Generator());
}
