/*
 * Moves exercise 6 from one level to the next. GotoNextLevel hands Climb to NextLevel as a
 * callback; Climb looks up the height for the current level and starts two tweens, one for the
 * host and one for the camera. When the host arrives, StopCharacter puts it back to standing.
 */
#include "exercises/ex6/Exercise6Manager.h"

#include "exercises/framework/LevelInfo.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

VL_COMPONENT(Exercise6Manager)

void Exercise6Manager::Describe(vl::Describer<Exercise6Manager>& d) {
    d.base<GameManager>();
    d.field("ExercisesPositions", &Exercise6Manager::ExercisesPositions);
    d.field("character", &Exercise6Manager::character);
    d.field("sign", &Exercise6Manager::sign);
    d.field("characterMoveAnim", &Exercise6Manager::characterMoveAnim);
    d.field("characterMoveTime", &Exercise6Manager::characterMoveTime);
    d.field("cameraMoveTime", &Exercise6Manager::cameraMoveTime);
    d.message("StopCharacter", &Exercise6Manager::StopCharacter);
}

void Exercise6Manager::GotoNextLevel() {
    NextLevel([this] { Climb(); });
}

void Exercise6Manager::Climb() {
    vl::GameObject* level = currentLevel.get();
    // A missing level or LevelInfo gives 0, which the range test refuses. Numbers start at 1, so
    // level 2 uses ExercisesPositions[1].
    auto* info = level ? level->GetComponent<LevelInfo>() : nullptr;
    const int n = info ? info->number : 0;
    if (n < 1 || n > static_cast<int>(ExercisesPositions.size()) || !ExercisesPositions[static_cast<size_t>(n - 1)]) {
        vl::Log::Error("Exercise6Manager :: GotoNextLevel :: no position for level " + std::to_string(n));
        return;
    }
    const float y = ExercisesPositions[static_cast<size_t>(n - 1)]->transform()->position().y;
    const float cameraY = Camera_Ref ? Camera_Ref->transform()->position().y : y;
    if (character && !characterMoveAnim.empty()) {
        if (auto* anim = character->GetComponentInChildren<vl::Animation>(true)) anim->Play(characterMoveAnim);
        const float from = character->transform()->position().y;
        // The host moves by the camera's distance and so keeps its place on screen: with the
        // camera at 0, the level at 10 and the host at -2, it ends at 8. Without a camera the
        // distance is 0.
        vl::Tween::MoveY(character->gameObject(), from + (y - cameraY), characterMoveTime)
            .Ease(vl::Ease::InOutCubic)
            .OnComplete("StopCharacter", gameObject());
    }
    if (Camera_Ref)
        vl::Tween::MoveY(Camera_Ref.get(), y, cameraMoveTime)
            .Ease(vl::Ease::InOutCubic)
            .OnComplete("OnCameraMoveFinish", gameObject());
}

void Exercise6Manager::StopCharacter() {
    if (character) character->StartAnimationStand();
}
