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

namespace vl {
class GameObject;
}

namespace exercise2 {
// The found or kept word's sticker at the end: its read clip plays and its
// text shows the first letter in green.
void ShowWithGreenInitial(vl::GameObject* sticker, const std::string& readClip);
}  // namespace exercise2
