/*
 * Supplies fixed lists of letters and rhymes as shared, read-only vectors. They are built on first
 * call and live until the program ends, so callers may keep the references.
 */
#include "learner/StatisticsLists.h"

const std::vector<std::string>& StatisticsLists::G1Letters() {
    static const std::vector<std::string> l{"s", "t", "c", "p", "n", "d", "m", "g", "r", "b", "l", "h", "f"};
    return l;
}

const std::vector<std::string>& StatisticsLists::G2Rhymes() {
    static const std::vector<std::string> l{"ette", "eau", "on",  "ch",  "age", "ou", "ine",  "eur",
                                            "an",   "et",  "ier", "ille", "in", "oi", "elle", "ai"};
    return l;
}

const std::vector<std::string>& StatisticsLists::G3Letters() {
    // The six vowels come first, then the 20 consonants, so the order is not alphabetical.
    static const std::vector<std::string> l{"a", "e", "i", "o", "u", "y", "b", "c", "d", "f", "g", "h", "j",
                                            "k", "l", "m", "n", "p", "q", "r", "s", "t", "v", "w", "x", "z"};
    return l;
}

// Returns the very same list as G1Letters(), so an edit there changes both totals.
const std::vector<std::string>& StatisticsLists::G4Consonants() { return G1Letters(); }

const std::vector<std::string>& StatisticsLists::G6Vowels() {
    static const std::vector<std::string> l{"a", "e", "i", "o", "u", "y"};
    return l;
}
