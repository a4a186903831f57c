/*
 * Holds the logic of one sentence: which words it offers, which dropped word is right, how its
 * text reads with the child's name and when that name is spoken. RandomizeAvailableWords must run
 * first, because it collects the destinations that IsRightWord and GetNbWordsNeeded work on. The
 * name logic works on the raw sentence, where the placeholder still stands, and GetSentence builds
 * the text to display.
 */
#include "exercises/book/SentenceItem.h"

#include "exercises/book/BookPieces.h"
#include "exercises/book/SuccessAnims.h"
#include "learner/AccountManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/WordProvider.h"
#include "learner/WordText.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Texture.h"

using namespace vl;

namespace {
// The search resumes after the inserted text, so replacing one space by two does not find its own
// result again. The text to replace must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
}  // namespace

void SentenceItem::Describe(Describer<SentenceItem>& d) {
    d.field("difficultyLevel", &SentenceItem::difficultyLevel);
    d.field("sentence", &SentenceItem::sentence);
    d.field("pageBackground", &SentenceItem::pageBackground);
    d.field("audioSentence", &SentenceItem::audioSentence);
    d.message("Success", &SentenceItem::Success);
}
VL_COMPONENT(SentenceItem)

void SentenceItem::CollectDestinations() {
    // Rebuilt from the direct children on each call; inactive ones are left out and so do not
    // count as words to find.
    tabWordDestination.clear();
    for (GameObject* child : gameObject()->childObjects())
        if (child->alive() && child->activeSelf())
            if (auto* destination = child->GetComponent<WordDestination>()) tabWordDestination.emplace_back(destination);
}

// The words to find go in first and are never dropped, even if they outnumber the request. With 2
// destinations and 5 pictures asked, 3 other words are added.
void SentenceItem::RandomizeAvailableWords(int pNbTotalPictures) {
    CollectDestinations();
    std::vector<std::string> words;
    for (const auto& destination : tabWordDestination) words.push_back(destination->Word());

    // Each ask leaves out every word already listed or refused, so it brings a
    // new word or nothing; the list may end shorter than asked.
    WordProvider* provider = WordProvider::Shared();
    WordDataList leftOut;
    auto leave = [&](const std::string& text) { leftOut.push_back(std::make_shared<WordData>(text, "")); };
    for (const auto& w : words) leave(w);
    // Without a provider the page offers just the words of the sentence.
    while (provider && static_cast<int>(words.size()) < pNbTotalPictures) {
        WordData illustrated;
        illustrated.illustrated = true;
        WordDataList found = provider->GetWordDataUsingPredicate(illustrated, 1, std::nullopt, nullptr, std::nullopt,
                                                                 &leftOut, 0, WordSource::NOT_IN_WORDBOX);
        if (found.empty() || !found.front()->word) break;
        std::string candidate = *found.front()->word;
        // Listed as left out before the test below, so a refused word cannot come back and keep
        // the loop going.
        leave(candidate);
        // A word lying inside a listed one would be a second picture of the same thing (cat beside cathedral).
        std::string lowered = WordText::Lower(candidate);
        bool inside = false;
        for (const auto& w : words) inside = inside || WordText::Lower(w).find(lowered) != std::string::npos;
        if (!inside) words.push_back(candidate);
    }
    const int count = static_cast<int>(words.size());
    // Each position swaps with itself or a later one. With 5 words and k = 3 the offset is 0 or 1,
    // so the partner is 3 or 4.
    for (int k = 0; k < count; ++k) std::swap(words[k], words[k + Random::Int(0, count - k - 1)]);
    tabAvailablePictures = std::move(words);
}

// Compares whole words without regard to case. When every match already holds a picture, the first
// filled one is returned, so a result does not mean that the place is free.
WordDestination* SentenceItem::IsRightWord(const std::string& pWord) const {
    std::string wanted = WordText::Lower(pWord);
    WordDestination* filled = nullptr;
    for (const auto& destination : tabWordDestination) {
        if (!destination || WordText::Lower(destination->Word()) != wanted) continue;
        // A word given twice takes one picture each.
        if (!destination->DroppedPicture()) return destination.get();
        if (!filled) filled = destination.get();
    }
    return filled;
}

void SentenceItem::Success() {
    tabSuccessAnimation.clear();
    // Inactive animations are wanted too, since Animate switches its object on.
    for (AbstractSuccessAnim* anim : gameObject()->GetComponentsInChildren<AbstractSuccessAnim>(true))
        tabSuccessAnimation.emplace_back(anim);
    for (const auto& anim : tabSuccessAnimation)
        if (anim) anim->Animate();
}

std::string SentenceItem::ChildName() {
    KidData* kid = CurrentKidAccess::Kid();
    if (kid && kid->firstname && !kid->firstname->empty()) return *kid->firstname;
    return AccountManager::Shared().DEFAULT_KID_NAME;
}

std::string SentenceItem::GetSentence() const {
    // Spaces are doubled before the name goes in, so a first name made of two words keeps its
    // single space.
    return ReplaceAll(ReplaceAll(sentence, " ", "  "), kPlaceholder, ChildName());
}

float SentenceItem::GetAudioLength() const {
    float length = audioSentence ? audioSentence->length() : 0.f;
    // The recording lacks the name, so 2 is added for it: a length of 3.5 becomes 5.5.
    return PlaceholderPosition(sentence) >= 0 ? length + 2 : length;
}

int SentenceItem::PlaceholderPosition(const std::string& text) {
    std::string lowered = WordText::Lower(text);
    size_t at = lowered.find("enfant");
    if (at == std::string::npos) return -1;
    int characters = 0;
    // Counts UTF-8 characters by skipping continuation bytes. In "Été, enfant" the word starts at
    // byte 7 but at character 5, and the two tests below compare characters.
    for (size_t i = 0; i < at; ++i)
        if ((static_cast<unsigned char>(lowered[i]) & 0xC0) != 0x80) ++characters;
    return characters;
}

// True for a name at the start or after a short article: "L'enfant" gives 2.
bool SentenceItem::PlayEnfantAudioFirst() const {
    int at = PlaceholderPosition(sentence);
    return at >= 0 && at <= 2;
}

// Positions 3 to 5 pass neither test: "Un enfant" gives 3. Without a placeholder the position is
// -1 and both are false.
bool SentenceItem::PlayEnfantAudioLast() const { return PlaceholderPosition(sentence) > 5; }
