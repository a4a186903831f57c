#pragma once
// Exercise 5, level 1: the beaver saws two words into their syllables, the
// pieces fly to start slots, and the child rebuilds both words in the letter
// box. The intro's "cutWordStart" stays open while the words are cut.
#include <memory>
#include <vector>

#include "exercises/ex5/Exercise5Board.h"
#include "exercises/ex5/jeu5_castorWordCutAnimScript.h"

class Exercice5Level1 : public Exercise5Board {
public:
    static void Describe(vl::Describer<Exercice5Level1>& d);

    vl::Ref<vl::GameObject> saw;
    vl::Ref<jeu5_castorWordCutAnimScript> castorAnimScript;
    std::shared_ptr<ActionData> action;
    std::vector<vl::Ref<vl::GameObject>> clickableDragObjects;
    std::string talkInstruction2;
    float sawShowDelay = 3.f;

    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;
    void AnimEnd(int animId) override;
    void InitializeLevel() override;
    void CastorAnimationEnded();
    void ReferenceDragObject(vl::GameObject* piece);
    void Talk(std::string clipName, int animId);
    void ExerciceNextStep();
    bool Cutting() const { return cutting_; }

protected:
    void SwitchInteraction(bool enabled) override;
    void OnPieceAccepted(vl::GameObject* piece) override;

private:
    void StartCastorCutAnim(const WordDataPtr& word);
    vl::Routine ShowSawLater();
    bool cutting_ = false;
    bool boardOpen_ = false;
};
