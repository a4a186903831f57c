#pragma once
// Exercise 1, level 2: a radio says the target word; the child taps it among
// four word zones. A wrong tap is a wrong answer (talk and try); the right
// one is read aloud, the radio goes, the host cheers, then the closing talk.
#include <vector>

#include "exercises/framework/LevelManager.h"

class Exercise1Level2 : public LevelManager<GameManager> {
public:
    static void Describe(vl::Describer<Exercise1Level2>& d);
    static constexpr int animHappyId = 999;
    static constexpr int animRead = 998;
    static constexpr int animAppear = 997;

    std::vector<vl::Ref<vl::GameObject>> clikZones;
    vl::Ref<vl::GameObject> radio;
    std::shared_ptr<vl::Template> particlesPrefab;

    void InitializeLevel() override;
    void AnimEnd(int animId) override;
    void AdviceTalk() override { SkipIntroOrAdvise(); }
    void SkipScenario(std::string scenarioName) override;

    void CheckAnswer(vl::GameObject* clickZone);
    vl::Routine PlayEndExercise(vl::GameObject* p_ClickZone);
    void IntroEnd();

protected:
    void SwitchInteraction(bool enabled) override;

private:
    bool readEnded_ = false;
};
