/*
 * Moves the scene from one level of the row to the next. GotoNextLevel hands NextLevel a callback
 * that, once the level is loaded, sends the sign up and starts two tweens side by side: the host
 * to its stand and the camera to the level's x. Each tween reports its end by a message to this
 * object, StopCharacter for the host and ShowSign for the camera, which is why both are registered
 * in Describe.
 */
#include "exercises/framework/ExerciceManager.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "services/Utilities.h"

VL_COMPONENT(ExerciceManager)

void ExerciceManager::Describe(vl::Describer<ExerciceManager>& d) {
    d.base<GameManager>();
    d.field("camera", &ExerciceManager::camera);
    d.field("character", &ExerciceManager::character);
    d.field("cameraMoveTime", &ExerciceManager::cameraMoveTime);
    d.field("characterMoveTime", &ExerciceManager::characterMoveTime);
    d.field("characterTalkAnim", &ExerciceManager::characterTalkAnim);
    d.field("characterStandAnim", &ExerciceManager::characterStandAnim);
    d.field("characterMoveAnim", &ExerciceManager::characterMoveAnim);
    d.field("sign", &ExerciceManager::sign);
    d.field("levelCharacterPosition", &ExerciceManager::levelCharacterPosition);
    d.message("StopCharacter", &ExerciceManager::StopCharacter);
    d.message("ShowSign", &ExerciceManager::ShowSign);
    d.message("ChangeLevelAfterAnimEnd", &ExerciceManager::ChangeLevelAfterAnimEnd);
}

void ExerciceManager::PlayHostClip(const std::string& clip) {
    if (!character || clip.empty()) return;
    if (auto* anim = character->GetComponentInChildren<vl::Animation>(true)) anim->Play(clip);
}

void ExerciceManager::GotoNextLevel(bool showSign) {
    NextLevel([this, showSign] {
        if (sign) sign->MoveUp(false);
        vl::GameObject* level = currentLevel.get();
        if (!level) return;
        float levelX = level->transform()->position().x;
        if (character) {
            vl::GameObject* stand = Utilities::GetChildByName(level, levelCharacterPosition);
            if (!stand) vl::Log::Warning("ExerciceManager :: GotoNextLevel :: no " + levelCharacterPosition + " in " + level->name());
            // The stand is looked up by name inside the current level; without one the host walks
            // to the level's own x, the same target as the camera's.
            float standX = stand ? stand->transform()->position().x : levelX;
            PlayHostClip(characterMoveAnim);
            vl::Tween::MoveX(character->gameObject(), standX, characterMoveTime)
                .Ease(vl::Ease::InOutCubic)
                .OnComplete("StopCharacter", gameObject());
        }
        // The callback returns before the camera arrives, so showSign travels with the tween as
        // the argument of its ShowSign message.
        if (camera)
            vl::Tween::MoveX(camera.get(), levelX, cameraMoveTime)
                .Ease(vl::Ease::InOutCubic)
                .OnComplete("ShowSign", gameObject(), vl::Value(showSign));
    });
}

void ExerciceManager::StopCharacter() { PlayHostClip(characterStandAnim); }

void ExerciceManager::ShowSign(bool showSign) {
    if (showSign && sign) sign->MoveDown(false);
}

void ExerciceManager::ChangeLevelAfterAnimEnd() {
    if (!character) return;
    character->StopTalk();
    // The 4 is the id on which ExerciseLevel::AnimEnd calls GotoNextLevel, so the end of this talk
    // is what moves the row on.
    character->StartRoutine(character->CheckProgressAnim(characterTalkAnim, 4));
}
