#pragma once
// Exercise 1, level 3: a memory game of six face-down word cards, three
// words twice. The child turns two cards at a time and keeps the pairs; a
// mismatch turns both back after a second. Only free face-down cards answer
// a tap: a card waiting for its partner, a card of a mismatch being turned
// back and a paired card are left alone.
#include <set>
#include <vector>

#include "exercises/framework/LevelManager.h"

class Exercise1Level3 : public LevelManager<GameManager> {
public:
    static void Describe(vl::Describer<Exercise1Level3>& d);

    std::vector<vl::Ref<vl::GameObject>> clikZones;
    vl::Ref<vl::GameObject> CurrentWord;
    std::vector<vl::Ref<vl::GameObject>> clickZonesValidate;
    vl::Ref<vl::GameObject> currentCard;

    void InitializeLevel() override;
    void AnimEnd(int animId) override;
    void AdviceTalk() override { SkipIntroOrAdvise(); }
    void SkipScenario(std::string scenarioName) override;
    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;

    void ClickMemory(vl::GameObject* card);
    vl::Routine WaitWrongAnswer(vl::GameObject* card1, vl::GameObject* card2);
    void IntroEnd();

    bool IsPaired(vl::GameObject* card) const;
    // Cards in play: those that were given a word.
    size_t CardsInPlay() const { return inPlay_.size(); }

protected:
    void SwitchInteraction(bool enabled) override;

private:
    bool Free(vl::GameObject* card) const;
    void Turn(vl::GameObject* card, const char* clip);
    std::set<const vl::GameObject*> inPlay_;
    std::set<const vl::GameObject*> turningBack_;
    bool interactionOn_ = false;
};
