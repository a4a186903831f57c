#include "learner/WordRandom.h"

std::mt19937_64& WordRandom::Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void WordRandom::Seed(uint64_t seed) { Generator().seed(seed); }

int WordRandom::Int(int minInclusive, int maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(Generator());
}
