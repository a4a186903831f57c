#pragma once
// The letter box that ends levels 1 and 2 of exercise 5: four answer zones
// in two pairs (first syllable, second syllable) where the child rebuilds the
// two cut words. The first piece placed in a pair decides which word that
// pair rebuilds; a finished pair shows its word and the host says it; four
// filled zones bring the host's happy animation, then the complete talk.
#include <memory>
#include <string>
#include <vector>

#include "exercises/framework/LevelManager.h"
#include "learner/WordData.h"
#include "platform/core/Ref.h"

namespace vl {
class UILabel;
}

class Exercise5Board : public LevelManager<GameManager> {
public:
    static void Describe(vl::Describer<Exercise5Board>& d);

    static constexpr const char* kPlacedFrame = "boite_b";
    static constexpr const char* kLetterBoxClip = "letter_box_disparition";

    std::vector<vl::Ref<vl::GameObject>> dropZones;
    vl::Ref<vl::GameObject> word1CompletedLabel;
    vl::Ref<vl::GameObject> word2CompletedLabel;
    vl::Ref<vl::GameObject> letterBox;
    int HappyFinalCompletionID = 10;
    int sayCompletedWord = 12;
    WordDataPtr currentWord;
    int currentWordID = 0;
    bool isCallingNextExerciceLevel = false;

    // The tag of a syllable, the same for a word's syllable and for a piece's
    // label: blanks do not count.
    static int SyllabTag(const std::string& text);
    // The shown text of a piece, a zone or a label object: its first label or text mesh.
    static std::string LabelText(vl::GameObject* go);
    static void SetLabelText(vl::GameObject* go, const std::string& text);
    // A flying piece needs a body for the zones' triggers; it stays on its plane.
    static void GiveKinematicBody(vl::GameObject* piece);
    // Shows a frame of the piece's sheet: on its widget sprite, else on its sprite renderer.
    static void SetPieceFrame(vl::GameObject* piece, const std::string& frame);
    // A landed syllable piece: dragged with its label's tag, home where it
    // stands, read aloud on a tap once taps are switched on.
    static void ReadyToPick(vl::GameObject* piece);

    // Two words, each with two syllables and two syllable clips.
    static bool UsableCutWords(const WordDataList& words);

    // Each zone takes the first syllables (even zones) or the second syllables
    // (odd zones) of the two words, in word order.
    void SetUpDropZones(const WordDataList& words);
    // A zone took a piece.
    void CheckCompletion(vl::GameObject* zone);
    void CheckAndSortSolutionsOfDropZoneCouple(vl::GameObject* zone);
    void ChangeDragAnswerObjectSprite(vl::GameObject* piece);
    void CheckExerciceCompletion();
    bool GetNextWord(WordDataPtr& word) const;
    void SpellCurrentWord();

    void AdviceTalk() override;
    void SkipScenario(std::string scenarioName) override;
    void AnimEnd(int animId) override;

protected:
    // The zone's index in dropZones, -1 when it is none of them.
    int ZoneIndex(vl::GameObject* zone) const;
    vl::GameObject* PieceIn(int zoneIndex) const;
    // Called for each accepted piece before it is re-skinned (level 1 logs it).
    virtual void OnPieceAccepted(vl::GameObject* piece) {}
    // The level's two cut words, their zones in the box, and the first word
    // as the current one. Without two usable words the level is skipped and
    // the exercise goes on (logged under `who`): false.
    bool DealCutWords(const std::string& who);
    // The talks' "word1" and "word2" say the first or the second cut word:
    // false for any other event.
    bool SayCutWord(const std::shared_ptr<ActionData>& event);
    // The shared part of AnimEnd: false when the level ignored the id.
    bool BoardAnimEnd(int animId);
    // Turns the pieces' taps and drags on or off, except pieces already in a box.
    static void SwitchPieces(const std::vector<vl::Ref<vl::GameObject>>& pieces, bool enabled);
    // No two usable words: the level only hands on to the next.
    bool skipped_ = false;

private:
    vl::Routine WaitAnimEndToStartFinalAnim();
    void StartFinalAnim();
    bool finalAnimAsked_ = false;
};
