#include "exercises/ex2/Exercise2Common.h"

#include "learner/WordText.h"

namespace exercise2 {
std::string Initial(const WordData& word) {
    if (word.start && !word.start->empty()) return WordText::Lower(*word.start);
    return WordText::Lower(WordText::CharacterAt(word.Text(), 0));
}

bool StartsWith(const WordData& word, const std::string& letter) { return Initial(word) == WordText::Lower(letter); }
}  // namespace exercise2
