#pragma once
// The manager of the exercises laid out as a row of levels: between two
// levels the host walks to the next one, the camera follows, and the sign
// over the scene goes up and comes down again.
#include <string>

#include "exercises/framework/GameManager.h"
#include "exercises/framework/LetterSign.h"
#include "interaction/ScriptAnimCharacter.h"

class ExerciceManager : public GameManager {
public:
    static void Describe(vl::Describer<ExerciceManager>& d);

    vl::Ref<vl::GameObject> camera;
    vl::Ref<ScriptAnimCharacter> character;
    float cameraMoveTime = 2.f;
    float characterMoveTime = 2.f;
    std::string characterTalkAnim;
    std::string characterStandAnim;
    std::string characterMoveAnim;
    vl::Ref<LetterSign> sign;
    std::string levelCharacterPosition;

    // The next level is made, then the host walks to its stand and the camera
    // to its x; after the last level the exercise ends and nobody walks.
    void GotoNextLevel(bool showSign);
    // The host plays its talk clip once; its end reaches the host's owner as AnimEnd(4).
    void ChangeLevelAfterAnimEnd();
    void StopCharacter();
    void ShowSign(bool showSign);

private:
    void PlayHostClip(const std::string& clip);
};
