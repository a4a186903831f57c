#pragma once
// The one way scenes change: the overlay covers the screen, the outgoing
// scene's clip animations are stopped and stripped, the scene loads, and the
// overlay goes away again. The loader and its overlay are kept across loads.
#include <string>

#include "interaction/SceneTransition.h"
#include "interaction/TransitionType.h"
#include "platform/core/Component.h"

class SceneManager : public vl::Component {
public:
    static void Describe(vl::Describer<SceneManager>& d);

    static SceneManager& Shared();
    void Awake() override;
    void InitTransition();
    void DeleteTransition();
    // Abandons a load in progress and starts this one; returns at once.
    void LoadScene(const std::string& nameScene, TransitionType transition);
    void LoadSceneAdditive(const std::string& nameScene);
    static std::string CurrentSceneName();
    static void setFlag(int f) { flag = f; }
    static int getFlag() { return flag; }

    vl::Ref<SceneTransition> sceneTransition;

private:
    vl::Routine LoadRoutine(std::string nameScene, TransitionType transition);
    static inline vl::Ref<SceneManager> instance;
    static inline int flag = 0;
};
