#pragma once
// One sentence of the book, set in the scene data: its text ("Enfant", with a
// capital E, stands for the child's first name), its recording without the
// name, its illustration, the words to find (WordDestination children, named
// by their word) and its success animations. Each page works on its own copy:
// the copy chooses the words whose pictures the page offers.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vl {
class AudioClip;
class Texture;
}  // namespace vl
class AbstractSuccessAnim;
class WordDestination;

class SentenceItem : public vl::Component {
public:
    static void Describe(vl::Describer<SentenceItem>& d);
    static constexpr const char* kPlaceholder = "Enfant";

    int difficultyLevel = 0;
    std::string sentence;
    std::vector<std::string> tabAvailablePictures;
    std::vector<vl::Ref<AbstractSuccessAnim>> tabSuccessAnimation;
    std::shared_ptr<vl::Texture> pageBackground;
    std::shared_ptr<vl::AudioClip> audioSentence;
    std::vector<vl::Ref<WordDestination>> tabWordDestination;

    // The words to find, then illustrated words outside the child's box, shuffled.
    void RandomizeAvailableWords(int pNbTotalPictures);
    // A word to find with that name, one still empty first; null when none has it.
    WordDestination* IsRightWord(const std::string& pWord) const;
    int GetNbWordsNeeded() const { return static_cast<int>(tabWordDestination.size()); }
    void Success();
    // Spaces doubled and the placeholder replaced by the child's first name.
    std::string GetSentence() const;
    float GetAudioLength() const;
    bool PlayEnfantAudioFirst() const;
    bool PlayEnfantAudioLast() const;

    // The current child's first name, or the default child name without a child.
    static std::string ChildName();
    // Where the first "enfant" starts, in characters of the lower-cased text; -1 without one.
    static int PlaceholderPosition(const std::string& text);

private:
    void CollectDestinations();
};
