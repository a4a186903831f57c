#include "exercises/ex2/Exercise2Common.h"

#include "learner/WordText.h"

namespace exercise2 {
std::string Initial(const WordData& word) {
    if (word.start && !word.start->empty()) return WordText::Lower(*word.start);
    return WordText::Lower(WordText::CharacterAt(word.Text(), 0));
}

bool StartsWith(const WordData& word, const std::string& letter) { return Initial(word) == WordText::Lower(letter); }
}  // namespace exercise2

#include "interaction/ScriptHandleWordData.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace exercise2 {
void ShowWithGreenInitial(vl::GameObject* sticker, const std::string& readClip) {
    if (!sticker) return;
    if (auto* anim = sticker->GetComponentInChildren<vl::Animation>(true); anim && !readClip.empty()) anim->Play(readClip);
    auto* holder = sticker->GetComponentInChildren<ScriptHandleWordData>(true);
    auto* mesh = sticker->GetComponentInChildren<vl::TextMesh>(true);
    if (!holder || !holder->wordData || !mesh) return;
    const std::string text = holder->wordData->Text();
    const std::string first = WordText::CharacterAt(text, 0);
    mesh->text = "<color=#409E43>" + first + "</color>" + text.substr(first.size());
}
}  // namespace exercise2
