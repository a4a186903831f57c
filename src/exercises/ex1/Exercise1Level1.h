#pragma once
// Exercise 1, level 1: four word zones show four words; the child drags the
// one sticker, which shows the target word, onto the zone of the same word.
// Another zone sends the sticker home with a soft "wrong", without a try.
#include <vector>

#include "exercises/framework/LevelManager.h"
#include "learner/WordData.h"

class Exercise1Level1 : public LevelManager<GameManager> {
public:
    static void Describe(vl::Describer<Exercise1Level1>& d);
    static constexpr int animHappyId = 999;

    std::vector<vl::Ref<vl::GameObject>> dropZones;
    std::vector<vl::Ref<vl::GameObject>> dragWords;
    std::shared_ptr<vl::Template> particlesPrefab;
    vl::Ref<vl::GameObject> Hand;
    float Sticker_x_tutorial_move = 0.15f;
    float Sticker_y_tutorial_move = 0.3f;
    float Sticker_Move_Time = 0.8f;
    int Sticker_Nb_Moves = 3;
    WordDataPtr currentWord;
    bool dragDone = false;

    void InitializeLevel() override;
    void AnimEnd(int animId) override;
    void AdviceTalk() override { SkipIntroOrAdvise(); }
    void SkipScenario(std::string scenarioName) override;
    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;

    void IntroEnd();
    void WrongAnswer(vl::GameObject* wrongDropZone);
    void CheckCompletion();
    void CheckCompletionFrom(vl::GameObject*) { CheckCompletion(); }
    vl::Routine ShowDragAndDropTutorial();
    void OnDragStart() { dragDone = true; }
    using LevelBase::WrongAnswer;

protected:
    void SwitchInteraction(bool enabled) override;
};
