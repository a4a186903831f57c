#pragma once
// The board level that opens exercises 2 and 4: the child taps a cell of the
// board, or the played word makes the choice by itself, which reaches the
// manager as `Message` with an object named by the choice. A tap on the host
// cuts the intro short, or asks for advice once it is over.
#include <string>

#include "exercises/framework/ExerciseLevel.h"
#include "interaction/ScenarioPlayer.h"
#include "interaction/ScriptAnimCharacter.h"

template <class T>
class BoardLevel : public ExerciseLevel<T> {
public:
    static void Describe(vl::Describer<BoardLevel<T>>& d) { d.template base<ExerciseLevel<T>>(); }

    // The message the board's cells send, "SelectLetter" or "SelectSound".
    virtual const char* ChoiceMessage() const = 0;

    void IntroWithParams(std::string initializer) override {
        LevelManager<T>::IntroWithParams(initializer);
        if (!this->gameManager) return;
        // Left in the scene: the manager reads its name only.
        vl::GameObject* choice = vl::GameObject::Create(initializer);
        this->gameManager->gameObject()->SendMessage(ChoiceMessage(), vl::Value(choice),
                                                     vl::SendMessageOptions::RequireReceiver);
    }
    void AdviceTalk() override { this->SkipIntroOrAdvise(); }
    void SkipScenario(std::string scenarioName) override {
        LevelManager<T>::SkipScenario(scenarioName);
        this->StopHost();
    }
};
