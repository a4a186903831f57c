/*
 * Steps through a list of pages and loads mSceneMenu after the last. NextScreen and PreviousScreen
 * change mCurrentScreen, then ActivateScreen shows that page and has ActivateButtons update the
 * back button. Start publishes this object as the instance that TutorialButtons calls.
 */
#include "world/TutorialManager.h"

#include "interaction/SceneManager.h"
#include "platform/anim/Animation.h"

using namespace vl;

void TutorialManager::Describe(Describer<TutorialManager>& d) {
    d.field("mScreens", &TutorialManager::mScreens);
    d.field("mCharacter", &TutorialManager::mCharacter);
    d.field("mCharacterAnimation", &TutorialManager::mCharacterAnimation);
    d.field("mPreviousButton", &TutorialManager::mPreviousButton);
    d.field("mSceneMenu", &TutorialManager::mSceneMenu);
    d.message("NextScreen", &TutorialManager::NextScreen);
    d.message("PreviousScreen", &TutorialManager::PreviousScreen);
    d.message("EndTutorial", &TutorialManager::EndTutorial);
}
VL_COMPONENT(TutorialManager)

void TutorialManager::Start() { mInstance = this; }

void TutorialManager::NextScreen() {
    // With 4 pages, index 3 ends the tutorial. The cast matters for an empty list: it gives -1 and
    // ends at once, where an unsigned size would wrap to a huge number.
    if (mCurrentScreen >= static_cast<int>(mScreens.size()) - 1) {
        EndTutorial();
        return;
    }
    ++mCurrentScreen;
    ActivateScreen();
}

void TutorialManager::PreviousScreen() {
    if (mCurrentScreen <= 0) return;
    --mCurrentScreen;
    ActivateScreen();
}

void TutorialManager::EndTutorial() { SceneManager::Shared().LoadScene(mSceneMenu, TransitionType::NONE); }

void TutorialManager::ActivateScreen() {
    // Switching all pages off first means it does not matter which one was showing.
    for (auto& s : mScreens)
        if (s) s->SetActive(false);
    if (mCurrentScreen >= 0 && mCurrentScreen < static_cast<int>(mScreens.size()) && mScreens[mCurrentScreen])
        mScreens[mCurrentScreen]->SetActive(true);
    ActivateButtons();
}

void TutorialManager::ActivateButtons() {
    // Hidden on the first page, where PreviousScreen would do nothing.
    if (mPreviousButton) mPreviousButton->SetActive(mCurrentScreen > 0);
}
