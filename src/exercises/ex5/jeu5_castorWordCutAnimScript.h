#pragma once
// The beaver of exercise 5's first level: it shows a word on two half-planks,
// saws it in its clip "castor_cut_end2" and throws the two syllable pieces to
// free start slots. The clip's events drive it; the level hears of each piece
// and of the end of each cut.
#include <memory>
#include <string>

#include "exercises/ex5/PuzzleStartSlot.h"
#include "learner/WordData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vl {
class AudioClip;
class AudioSource;
class UILabel;
}

class jeu5_castorWordCutAnimScript : public vl::Component {
public:
    static void Describe(vl::Describer<jeu5_castorWordCutAnimScript>& d);
    static constexpr const char* kStandClip = "castor_stand";
    static constexpr const char* kCutClip = "castor_cut_end2";

    vl::Ref<vl::GameObject> currentLevelManager;
    vl::Ref<vl::GameObject> seeSaw;
    vl::Ref<vl::GameObject> part1;
    vl::Ref<vl::GameObject> part2;
    vl::Ref<vl::GameObject> part1Label;
    vl::Ref<vl::GameObject> part2Label;
    vl::Ref<vl::GameObject> currentAnswerPart1;
    vl::Ref<vl::GameObject> currentAnswerPart2;
    float fontScaleFactor = 0.006f;
    // How far each syllable stands back from the cut, so the saw's blade
    // passing between them leaves both readable.
    float cutClearance = 0.f;
    // The sorting order of the first piece while it flies to its slot (its
    // text one above, the second piece two above); 0 keeps the planks' own.
    int flightOrder = 0;
    vl::Ref<PuzzleExercicePlacer> exercicePlacer;
    std::string sawSound = "ex5_circularsaw_cuttingwood_loop";
    std::shared_ptr<vl::AudioClip> sawSoundClip;
    vl::Ref<vl::AudioSource> sawAudioSource;
    vl::Ref<vl::GameObject> woodParticule;
    int arrivedWords = 0;
    // The labels' base scale, taken from the first word's label and kept.
    vl::Vector3 cuttedTextScale{0, 0, 0};

    void Awake() override;
    // Lays the word's two syllables out on the planks.
    void SetCurrentWord(const WordDataPtr& word);
    // The share of the base scale for a word of that many letters.
    static float LabelFactor(size_t letters);
    void PlayClip(const std::string& clip);

    // Events of the cut clip, in the order the clip fires them.
    void ShowElement();
    void PlaySawSound();
    void StopSawSound();
    void DuplicateAndHide();
    void SpellCurrentWord();
    void AdjustTextRenderPriority();
    void CutAnimationEnded();
    void wordIsArrived(vl::GameObject* piece);

private:
    vl::GameObject* GenerateAnswerObject(vl::GameObject* plank, int order);
    void AdjustWordSpritesAtAnimationEnd(vl::GameObject* piece);
    void SetPlanksVisible(bool visible);
};
