#pragma once
// The counted level of the exercises laid out as a row (T: their
// ExerciceManager): won after `wordToFind` right answers, its intro starts
// after `introDelay` with interaction switched on at that moment, and the
// end of its closing talk walks the host and the camera to the next level.
#include <string>

#include "exercises/framework/ExerciceManager.h"
#include "exercises/framework/LevelManager.h"
#include "interaction/ScriptClickableElement.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptHandleWordData.h"
#include "platform/core/Log.h"

// What the counted levels share whatever their manager.
class ExerciseLevelTools {
public:
    // Switches the missing-collider warning.
    static inline bool DEBUG = true;
    static void SetWordData(vl::GameObject* go, WordDataPtr word, bool changeText) {
        if (!go) return;
        if (auto* holder = go->GetComponentInChildren<ScriptHandleWordData>(true)) holder->SetWordData(std::move(word), changeText);
    }
    static void DisableCollider(vl::GameObject* obj, bool state) {
        if (!obj) return;
        if (!LevelBase::SetColliderEnabled(obj, state) && DEBUG) vl::Log::Warning("Object " + obj->name() + " should have a collider !");
    }
    static void DisableClick(vl::GameObject* go) {
        if (!go) return;
        if (auto* click = go->GetComponentInChildren<ScriptClickableElement>(true)) click->isClickable = false;
    }
    static void DisableClick(ScriptDragAndDrop* drag) {
        if (!drag) return;
        drag->draggable = false;
        DisableClick(drag->gameObject());
    }
};

template <class T>
class ExerciseLevel : public LevelManager<T>, public ExerciseLevelTools {
public:
    static void Describe(vl::Describer<ExerciseLevel<T>>& d) {
        d.template base<LevelManager<T>>();
        d.field("wordToFind", &ExerciseLevel<T>::wordToFind);
        d.field("introDelay", &ExerciseLevel<T>::introDelay);
        d.field("showSignInNextLevel", &ExerciseLevel<T>::showSignInNextLevel);
        d.message("CheckLevelCompletion", &ExerciseLevel<T>::CheckLevelCompletion);
    }
    using ExerciseLevelTools::DEBUG;

    int wordToFind = 4;
    float introDelay = 0.f;
    bool showSignInNextLevel = true;
    int wordFound = 0;

    void Intro() override { this->StartRoutine(DelayedIntro(), "DelayedIntro"); }

    // One more right answer; true once the level is won (and from then on).
    virtual bool CheckLevelCompletion() {
        ++wordFound;
        if (wordFound < wordToFind) return false;
        this->EnabledInteraction(false);
        this->MarkWon();
        return true;
    }

    void AnimEnd(int animId) override {
        if (animId == 4 && this->gameManager) this->gameManager->GotoNextLevel(showSignInNextLevel);
    }

    // The word holder reads its word aloud; the routine ends with the reading.
    vl::Routine ReadWord(ScriptHandleWordData* wordHandler) {
        if (!wordHandler) co_return;
        vl::Ref<ScriptHandleWordData> holder(wordHandler);
        vl::RoutineHandle reading = holder->StartRoutine(holder->ReadText(), "ReadText");
        co_await reading;
    }

private:
    vl::Routine DelayedIntro() {
        if (introDelay > 0) co_await vl::Wait(introDelay);
        else co_await vl::NextFrame();
        this->EnabledInteraction(true);
        this->EnabledCharacterInteraction(true);
        LevelManager<T>::Intro();
    }
};

// The counted level whose intro's end (or a skipped talk) switches the level
// and the host's collider on; a tap on the host cuts the intro short or asks
// for advice.
template <class T>
class HostedLevel : public ExerciseLevel<T> {
public:
    static void Describe(vl::Describer<HostedLevel<T>>& d) {
        d.template base<ExerciseLevel<T>>();
        d.message("IntroEnd", &HostedLevel<T>::IntroEnd);
    }

    void IntroEnd() {
        this->EnabledInteraction(true);
        this->EnabledCharacterInteraction(true);
    }
    void AnimEnd(int animId) override {
        ExerciseLevel<T>::AnimEnd(animId);
        if (animId == 1) IntroEnd();
    }
    void AdviceTalk() override { this->SkipIntroOrAdvise(); }
    void SkipScenario(std::string scenarioName) override {
        ExerciseLevel<T>::SkipScenario(scenarioName);
        this->StopHost();
        IntroEnd();
    }
};
