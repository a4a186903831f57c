/*
 * Routes four messages to one OpenLevel, which loads the scene through the shared SceneManager. A
 * tap on a collider can deliver both the press and the click, so the clicked flag lets the first
 * one load and drops the rest.
 */
#include "interaction/ScriptButtonScene.h"

#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"

using namespace vl;

void ScriptButtonScene::Describe(Describer<ScriptButtonScene>& d) {
    d.field("scene", &ScriptButtonScene::scene);
    d.field("transition", &ScriptButtonScene::transition);
    d.field("clicked", &ScriptButtonScene::clicked);
    d.message("OnClick", &ScriptButtonScene::OpenLevel);
    d.message("OnMouseDown", &ScriptButtonScene::OpenLevel);
    d.message("OnMouseUpAsButton", &ScriptButtonScene::OpenLevel);
    d.message("OpenLevel", &ScriptButtonScene::OpenLevel);
}
VL_COMPONENT(ScriptButtonScene)

void ScriptButtonScene::OpenLevel() {
    if (clicked) return;
    if (!SceneLoader::SceneExists(scene)) {
        // Stays usable: the scene may be part of a later build, never a failed load.
        Log::Info("ScriptButtonScene :: OpenLevel :: " + scene + " is not in this build");
        return;
    }
    clicked = true;
    if (scene == "SceneMenu") {
        SceneManager::Shared().LoadScene(scene, TransitionType::NONE);
        return;
    }
    // SceneMenu has already returned above and SceneDrawLetter skips the assignment, so both leave
    // openedGameFrom as it was.
    if (scene != "SceneDrawLetter") AccountManager::Shared().openedGameFrom = "Main Menu";
    SceneManager::Shared().LoadScene(scene, transition);
}
