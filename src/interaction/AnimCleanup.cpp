/*
 * Stops the animations it finds and removes their clips by name; the object named SceneTransition
 * is skipped and keeps its clips.
 */
#include "interaction/AnimCleanup.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace vl;

void AnimCleanup::DoManualAnimationCleanup() {
    for (Animation* a : GameObject::FindObjectsOfType<Animation>()) {
        Log::Info(a->name());
        if (a->name() == "SceneTransition") continue;
        a->Stop();
        for (const std::string& clip : a->clipNames()) {
            std::string error;
            // A clip that cannot be removed is logged and the loop goes on.
            if (!a->RemoveClip(clip, &error)) Log::Warning("Failed to remove animation : " + error);
        }
    }
}
