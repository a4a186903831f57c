#pragma once
// Exercise 2, level 1: four word stickers and four balloons, each balloon
// carrying the initial of one of the words. A balloon dropped on the word it
// starts lifts it away; on another word it floats back, with no talk.
#include <memory>
#include <string>
#include <vector>

#include "exercises/ex2/Exercise2Level.h"
#include "interaction/ScriptDropZone.h"

class Ex2Level1 : public Exercise2Level {
public:
    static void Describe(vl::Describer<Ex2Level1>& d);

    std::vector<vl::Ref<ScriptDropZone>> stickers;
    std::vector<vl::Ref<ScriptDragAndDrop>> balloons;
    std::shared_ptr<vl::AudioClip> mBoing;
    std::string wordMatched;
    std::string letterDragued;

    void InitializeLevel() override;
    void OnBalloonDrop(vl::GameObject* sticker);
    bool CheckLevelCompletion() override;
    void AnimEnd(int animId) override;
    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;

protected:
    void SwitchInteraction(bool enabled) override;
};
