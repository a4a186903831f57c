#pragma once
// What the levels of exercise 2 share.
#include <string>

#include "learner/WordData.h"

namespace exercise2 {
// The word's initial in lower case as the word sets count it: its `start`
// ("ch" for "chat"), or its first character when it has none.
std::string Initial(const WordData& word);
// The word starts with `letter` in the word sets' sense.
bool StartsWith(const WordData& word, const std::string& letter);
}  // namespace exercise2
