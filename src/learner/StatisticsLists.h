#pragma once
// The full item lists the parents' statistics count against. The word
// service exposes them as its G1Letters, G2Rhymes, G3Letters, G4Consonants,
// G6Vowels and nbPhrasesTotalG9.
#include <string>
#include <vector>

class StatisticsLists {
public:
    static const std::vector<std::string>& G1Letters();
    static const std::vector<std::string>& G2Rhymes();
    static const std::vector<std::string>& G3Letters();
    static const std::vector<std::string>& G4Consonants();
    static const std::vector<std::string>& G6Vowels();
    static constexpr int nbPhrasesTotalG9 = 30;
};
