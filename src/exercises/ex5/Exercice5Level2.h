#pragma once
// Exercise 5, level 2: the child saws the two words; the halves become the
// syllable pieces, shown once both words are cut, and the child rebuilds the
// words in the letter box. The intro's "cutWordStart" stays open meanwhile.
#include <memory>
#include <vector>

#include "exercises/ex5/Castor_DragAndCutWords.h"
#include "exercises/ex5/Exercise5Board.h"
#include "exercises/ex5/PuzzleStartSlot.h"
#include "exercises/ex5/jeu5_castorWordCutAnimScript.h"

namespace vl {
class Template;
}

class Exercice5Level2 : public Exercise5Board {
public:
    static void Describe(vl::Describer<Exercice5Level2>& d);

    vl::Ref<vl::GameObject> level2_cutRoot;
    vl::Ref<Castor_DragAndCutWords> manualCutScript;
    std::shared_ptr<vl::Template> wordToCutTemplate;
    vl::Ref<jeu5_castorWordCutAnimScript> castorAnimScript;
    vl::Ref<PuzzleExercicePlacer> puzzleExercicePlacer;
    std::vector<vl::Ref<vl::GameObject>> answers;
    std::shared_ptr<ActionData> action;
    int arrivedWords = 0;
    int counter = 0;

    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;
    void AnimEnd(int animId) override;
    void InitializeLevel() override;

    void PartCutted(vl::GameObject* half);
    void wordIsArrived(vl::GameObject* piece);
    void EnableLetterBox();
    void ManualCutEnded() { ExerciceNextStep(); }
    void ExerciceNextStep();
    void SetAudioSyllabs();

protected:
    void SwitchInteraction(bool enabled) override;

private:
    void SetWordToCut(const WordDataPtr& word);
    vl::GameObject* GenerateAnswerObject(vl::GameObject* half);
    void AdjustWordSpritesAtAnimationEnd(vl::GameObject* piece);
    bool boardOpen_ = false;
};
