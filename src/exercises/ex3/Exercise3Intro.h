#pragma once
// Exercise 3's first level, the vowel choice: birds on a branch, one per
// vowel the child's word box can play; the vowels not played yet sing and
// sparkle. A tap on a bird chooses its vowel (or the played word brings one
// and the birds are not asked), the bird says it, and the closing talk leads
// to the flight.
#include <string>
#include <vector>

#include "exercises/ex3/Exercise3Level.h"
#include "interaction/ScriptHandleWordData.h"

class Exercise3Intro : public Exercise3Level {
public:
    static void Describe(vl::Describer<Exercise3Intro>& d);

    std::vector<vl::Ref<vl::GameObject>> mBirdList;
    std::vector<std::string> mVowelList;

    void InitializeLevel() override;
    void IntroWithParams(std::string initializer) override;

    void EnableBirds();
    // The tap on a bird is the level's winning move: it is taken once.
    void onBirdClic(vl::GameObject* source);
    vl::Routine ReadVowel(vl::GameObject* p_SelectedBird);
    vl::Routine ReadWord(ScriptHandleWordData* wordHandler);

    static constexpr const char* kStandClip = "bird_stand";
    static constexpr const char* kTalkClip = "bird_talk";

protected:
    void SwitchInteraction(bool enabled) override;
};
