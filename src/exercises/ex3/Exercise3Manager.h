#pragma once
// The manager of exercise 3 (vowels): it keeps the vowel chosen among the
// birds, records it as played the moment it is chosen, and moves between
// levels with a flight: the levels stand side by side along x, the bird host
// flies to the next one while the camera follows, and the sign showing the
// vowel rises before the move and comes down once the camera stops.
#include <string>

#include "exercises/framework/GameManager.h"
#include "exercises/framework/LetterSign.h"

class Exercise3Manager : public GameManager {
public:
    static void Describe(vl::Describer<Exercise3Manager>& d);

    vl::Ref<LetterSign> Sign;
    vl::Ref<vl::GameObject> m_Camera;
    vl::Ref<vl::GameObject> m_Character;
    float m_CharacterMoveSpeedBetweenLevel = 1.5f;
    float m_CameraMoveSpeedBetweenLevel = 3.f;
    float m_XMoveBetweenLevels = 4.f;
    std::string animationStand = "vevodev_stand";
    std::string animationFly = "vevodev_fly";
    std::string animationTalk = "vevodev_talk";

    // The first vowel of the scene is kept: appended to `selection`, recorded
    // in the child's exercise-3 state and written on the sign (nothing is
    // saved here). A later one is ignored, so a second choice can neither
    // record a vowel never played nor rewrite the sign. True when kept.
    bool SetSelectedVowel(const std::string& p_Vowel);
    // The move to the next level; after the last level the exercise ends at
    // once, without a flight. A flight under way ignores a second start.
    vl::Routine NextLevelWithMoveAnimation();
    void onCharacterStopAnimation();
    void onCameraStopAnimation();
    bool Flying() const { return flying_; }

private:
    // Both clips posed at their first frame on the bird.
    void StopAndSample(const std::string& a, const std::string& b);
    bool flying_ = false;
};
