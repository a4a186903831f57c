#pragma once
// The word rules' random source, in one place so that tests seed it and the
// engine's generator can take its place.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

class WordRandom {
public:
    static void Seed(uint64_t seed);
    // Uniform in [minInclusive, maxInclusive].
    static int Int(int minInclusive, int maxInclusive);

    // From the last index down to 0, each item is swapped with one at a random
    // index from 0 to its own, inclusive. Fewer than 2 items are left as they are.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        if (list.size() < 2) return;
        for (size_t i = list.size(); i-- > 0;) {
            size_t j = static_cast<size_t>(Int(0, static_cast<int>(i)));
            std::swap(list[i], list[j]);
        }
    }

private:
    static std::mt19937_64& Generator();
};
