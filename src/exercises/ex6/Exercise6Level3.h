#pragma once
// Exercise 6, level 3: three words of different first letters and different
// letters after them, all on screen at once: each caterpillar shows one
// word's first letter, each leaf the letters after another's. The words are
// asked one after the other (the played word first); the right-answer talk
// moves on to the next word, and once every caterpillar has eaten the
// exercise ends.
#include <string>
#include <vector>

#include "exercises/ex6/Exercise6LevelManager.h"
#include "learner/WordData.h"

class Exercise6Level3 : public Exercise6LevelManager {
public:
    static void Describe(vl::Describer<Exercise6Level3>& d);

    std::vector<vl::Ref<Caterpillar>> Caterpillars;
    std::vector<vl::Ref<vl::GameObject>> Leafs;
    float scaleTime = 0.75f;
    int TagDragAndDrop = 1;
    WordDataPtr CurrentWord;
    int CurrentWordIndex = 0;
    bool IsFinished = false;
    vl::Ref<vl::GameObject> goWrongDrop;

    void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) override;
    void InitializeLevel() override;

    void ActivateWord(int number);
    // Nothing in the game calls it; kept for the scene data.
    void NextWord();
    bool IsAMatch(const std::string& consonant, const std::string& vowel) const;
    // "NextStep": interaction back on, then the next word or the end.
    void CheckLevelCompletion();
    void OnCaterpillarDrop(vl::GameObject* caterpillar);

protected:
    void SwitchInteraction(bool enabled) override;

private:
    void OnGoodDrop(Caterpillar* c, vl::GameObject* leaf, const std::string& consonant, const std::string& vowel);
    void OnWrongDrop(Caterpillar* c, vl::GameObject* leaf);
    std::string CurrentText() const;
};
