#pragma once
// The tutorial picture book: one page shown at a time; leaving the last page
// returns to the garden.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vl {
class Animation;
}

class TutorialManager : public vl::Component {
public:
    static void Describe(vl::Describer<TutorialManager>& d);

    std::vector<vl::Ref<vl::GameObject>> mScreens;
    vl::Ref<vl::GameObject> mCharacter;
    vl::Ref<vl::Animation> mCharacterAnimation;
    vl::Ref<vl::GameObject> mPreviousButton;
    std::string mSceneMenu = "SceneMenu";
    int mCurrentScreen = 0;

    // The manager of the running tutorial (null before the first one starts).
    static TutorialManager* Instance() { return mInstance.get(); }

    void Start() override;
    void NextScreen();
    void PreviousScreen();
    void EndTutorial();
    void ActivateScreen();
    void ActivateButtons();

private:
    static inline vl::Ref<TutorialManager> mInstance;
};
