#pragma once
// Exercise 5, level 3: a radio says one syllable at a time; the child taps
// the radio to hear it, then the zone that shows it. The syllables are asked
// in zone order; the random draw decides which zone shows which.
#include <string>
#include <vector>

#include "exercises/framework/LevelManager.h"

class Exercise5Level3 : public LevelManager<GameManager> {
public:
    static void Describe(vl::Describer<Exercise5Level3>& d);
    static constexpr int animHappyId = 999;
    static constexpr int animRead = 998;

    std::vector<vl::Ref<vl::GameObject>> clikZones;
    vl::Ref<vl::GameObject> radio;
    std::vector<std::string> allowedSyllabsList;
    std::vector<std::string> usedSyllabsList;
    int currentSyllabIndex = 0;
    vl::Ref<vl::GameObject> particleGoodAnswer;

    void Awake() override;
    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;
    void SkipScenario(std::string scenarioName) override;
    void AnimEnd(int animId) override;
    void InitializeLevel() override;
    void AdviceTalk() override;

    void ClickedOnRadio(vl::GameObject* any);
    void CheckAnswer(vl::GameObject* zone);
    void EnabledRadio(bool on);
    void DisplayClickZones(bool on);
    void NextQuestion();

protected:
    void SwitchInteraction(bool enabled) override;

private:
    // Whether the radio can say the syllable and report its end.
    bool RadioCanSay(const std::string& syllab) const;
    bool completed_ = false;
};
