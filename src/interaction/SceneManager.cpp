/*
 * Changes scenes through one routine run on an object that outlives them. LoadScene cancels
 * whatever runs and starts LoadRoutine, which plays the overlay in, cleans up animations, loads
 * and plays the overlay out. The overlay is optional: without it the same steps run uncovered.
 */
#include "interaction/SceneManager.h"

#include "interaction/AnimCleanup.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "services/ContentManager.h"

using namespace vl;

void SceneManager::Describe(Describer<SceneManager>& d) {}
VL_COMPONENT(SceneManager)

SceneManager& SceneManager::Shared() {
    if (!instance) {
        GameObject* go = GameObject::Create("SceneManager");
        instance = go->AddComponent<SceneManager>();
    }
    return *instance;
}

void SceneManager::Awake() {
    // The routine runs on this component across the load, so its object must not go away with the
    // outgoing scene.
    Object::DontDestroyOnLoad(gameObject());
    InitTransition();
}

void SceneManager::InitTransition() {
    // A second call keeps the overlay already there and does not stack another.
    if (sceneTransition) return;
    auto tmpl = ContentManager::Shared().Load<Template>("Prefabs/SceneTransition");
    if (!tmpl) return;
    GameObject* overlay = Object::Instantiate(*tmpl, gameObject());
    if (!overlay) return;
    overlay->SetName("SceneTransition");
    sceneTransition = overlay->GetComponent<SceneTransition>();
}

void SceneManager::DeleteTransition() {
    if (!sceneTransition) return;
    Object::Destroy(sceneTransition.get());
    sceneTransition = nullptr;
}

void SceneManager::LoadScene(const std::string& nameScene, TransitionType transition) {
    // Stops a routine still waiting on its overlay, so that two loads never interleave.
    StopAllRoutines();
    StartRoutine(LoadRoutine(nameScene, transition), "LoadRoutine");
}

void SceneManager::LoadSceneAdditive(const std::string& nameScene) {
    // Replaces the scene when it has loaded, as the synchronous road does, without the overlay.
    SceneLoader::LoadSceneAsync(nameScene, false);
}

std::string SceneManager::CurrentSceneName() { return SceneLoader::ActiveSceneName(); }

// The name is taken by value because the routine goes on after the caller's string may be gone.
Routine SceneManager::LoadRoutine(std::string nameScene, TransitionType transition) {
    if (sceneTransition) co_await sceneTransition->PlayTransition(transition);
    // Cleanup and load wait for the end of the frame, in this order, since the cleanup is meant
    // for the outgoing scene.
    co_await EndOfFrame();
    AnimCleanup::DoManualAnimationCleanup();
    Engine::Current().LoadScene(nameScene);
    // Checked anew, because the overlay may have been deleted during the waits.
    if (sceneTransition) co_await sceneTransition->StopTransition();
}
