/*
 * Decides what counts as a word's initial and paints the first letter for the end scenes.
 * Comparison and display differ: "chat" with the start "ch" matches only the letter "ch", yet just
 * its "c" turns green.
 */
#include "exercises/ex2/Exercise2Common.h"

#include "exercises/framework/GlassLevel.h"
#include "learner/WordText.h"

namespace exercise2 {
std::string Initial(const WordData& word) {
    // An empty start is treated like a missing one.
    if (word.start && !word.start->empty()) return WordText::Lower(*word.start);
    return WordText::Lower(WordText::CharacterAt(word.Text(), 0));
}

bool StartsWith(const WordData& word, const std::string& letter) { return Initial(word) == WordText::Lower(letter); }

void ShowWithGreenInitial(vl::GameObject* sticker, const std::string& readClip) {
    GlassLevelTools::ShowPainted(sticker, readClip, [](const std::string& text) {
        const std::string first = WordText::CharacterAt(text, 0);
        return "<color=#409E43>" + first + "</color>" + text.substr(first.size());
    });
}
}  // namespace exercise2
