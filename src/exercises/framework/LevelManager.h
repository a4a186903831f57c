#pragma once
// The level base: every exercise level is one object made from a template,
// with a scenario player and a `LevelInfo` beside its script. At start it
// finds its player, its manager, its number and the host (the object tagged
// "Character"), fetches its five talks, lets a tap on the host ask for
// advice, switches interaction on and plays the intro; then it lays itself
// out. Levels win through a few moves (right answer, wrong answer, advice,
// complete), each a talk with a fixed tag whose end comes back as AnimEnd.
//
// `LevelBase` holds all of it so that managers reach a level's slots without
// knowing its manager type; `LevelManager<T>` adds the typed manager.
#include <memory>
#include <string>

#include "exercises/framework/GameManager.h"
#include "exercises/framework/LevelInfo.h"
#include "interaction/IAnimCharacter.h"
#include "interaction/IScenarioReceiver.h"
#include "interaction/Scenario.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ScenarioPlayer;

class LevelBase : public vl::Component, public IScenarioReceiver, public IAnimCharacter {
public:
    static void Describe(vl::Describer<LevelBase>& d);

    // Talk tags; their ends come back as AnimEnd with the same number.
    static constexpr const char* kTagIntro = "1";
    static constexpr const char* kTagRightAnswer = "2";
    static constexpr const char* kTagWrongAnswer = "3";
    static constexpr const char* kTagComplete = "4";
    static constexpr const char* kTagAdvice = "5";

    bool isParametrableIntro = false;
    vl::Ref<LevelInfo> levelInfo;
    std::shared_ptr<Scenario> talkIntro;
    std::shared_ptr<Scenario> talkComplete;
    std::shared_ptr<Scenario> talkWrongAnswer;
    std::shared_ptr<Scenario> talkRightAnswer;
    std::shared_ptr<Scenario> talkAdvice;
    vl::Ref<ScenarioPlayer> scenarioPlayer;
    std::string soundWrongAnswer;
    std::string soundRightAnswer;
    vl::Ref<vl::GameObject> character;
    vl::Ref<vl::GameObject> wordSpeaker;
    bool DEBUG = false;

    // The exercise scene's manager as its base class (null when none of the level's type).
    virtual GameManager* Manager() const = 0;

    void Start() override;
    void OnDestroy() override;

    virtual void InitializeLevel();
    // Switches the level's objects (through SwitchInteraction). Once the
    // level is won, switching on does nothing: a late intro end or skip
    // cannot re-arm a finished level.
    void EnabledInteraction(bool enabled);
    // The host's collider, so its tap asks for advice or not; never on again once won.
    void EnabledCharacterInteraction(bool enabled);
    void AnimEnd(int animId) override;
    virtual void Intro();
    virtual void IntroWithParams(std::string initializer);
    virtual void AdviceTalk();
    virtual void RightAnswer();
    virtual void WrongAnswer();
    virtual void Complete();

    void OnUpdate() override {}
    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;
    void PlayMovie(std::shared_ptr<ActionData> p_ActionMovie) final;
    void PlayAnimation(std::shared_ptr<ActionData> p_ActionAnimation) override {}
    void PlaySound(std::shared_ptr<ActionData> p_ActionSound) final;
    void PlayWait(std::shared_ptr<ActionData> p_ActionWait) final;
    void SkipScenario(std::string scenarioName) override {}
    void EndScenario(std::string tag) override;

    // Says the clip `sound` (empty: the action's value) through the host, or
    // through the word speaker when the action asks for it, waits for its end
    // and finishes the action.
    vl::Routine WaitPlaySound(std::shared_ptr<ActionData> p_ActionSound, std::string sound);
    void ForceScenarioTerminate();

    std::string GetIntroActionsKey() const { return Key("intro"); }
    std::string GetAdviceActionsKey() const { return Key("advice"); }
    std::string GetRightAnswerActionsKey() const { return Key("rightanswer"); }
    std::string GetWrongAnswerActionsKey() const { return Key("wronganswer"); }
    std::string GetCompleteActionsKey() const { return Key("complete"); }

    // A tap on the host: cuts a skippable intro short, else plays the advice.
    void SkipIntroOrAdvise();
    // The host, when it is a talking character, stops its talk.
    void StopHost();
    // A sound effect on the word speaker's audio source (scene data, else the
    // object tagged "WordSpeaker"); without one a warning and no sound.
    void PlayOnWordSpeaker(const std::shared_ptr<vl::AudioClip>& clip);

    // The object's collider, 3D or 2D, switched; false when it has none.
    static bool SetColliderEnabled(vl::GameObject* go, bool enabled);

    // The level's winning move has been made (Complete, a winning count, or
    // the level's own rule).
    void MarkWon() { won_ = true; }
    bool Won() const { return won_; }
    // InitializeLevel has run: events of the intro may read the laid-out level.
    bool Initialized() const { return initialized_; }
    // No player, manager or level record: the level does nothing.
    bool Inert() const { return inert_; }

protected:
    // The level's own objects; the base switches nothing.
    virtual void SwitchInteraction(bool enabled) {}
    virtual bool BindManager(vl::GameObject* managerObject) = 0;
    // Finishes an event action the level does not know, so the talk goes on.
    void UnhandledEvent(const std::shared_ptr<ActionData>& action);
    void Verbose(const std::string& line) const;
    void RegularIntro();

private:
    std::string Key(const char* suffix) const;
    void RetrieveLevelSounds();
    void PlayEffect(const std::string& sound);
    vl::Routine WaitPlayWait(std::shared_ptr<ActionData> p_ActionWait);
    bool won_ = false;
    bool initialized_ = false;
    bool inert_ = false;
};

template <class T>
class LevelManager : public LevelBase {
public:
    static void Describe(vl::Describer<LevelManager<T>>& d) { d.template base<LevelBase>(); }
    vl::Ref<T> gameManager;
    GameManager* Manager() const override { return gameManager.get(); }

protected:
    bool BindManager(vl::GameObject* managerObject) override {
        gameManager = managerObject ? managerObject->GetComponent<T>() : nullptr;
        return static_cast<bool>(gameManager);
    }
};
