/*
 * Turns the release of a button into a page change or a return to the menu scene, chosen by the
 * object's name; other names do nothing.
 */
#include "world/TutorialButtons.h"

#include "interaction/SceneManager.h"
#include "world/TutorialManager.h"

using namespace vl;

void TutorialButtons::Describe(Describer<TutorialButtons>& d) { d.message("OnPress", &TutorialButtons::OnPress); }
VL_COMPONENT(TutorialButtons)

void TutorialButtons::OnPress(bool pressed) {
    if (pressed) return;
    // May be null; the page buttons then do nothing, while ButtonHome still works.
    TutorialManager* manager = TutorialManager::Instance();
    if (name() == "ButtonNext") {
        if (manager) manager->NextScreen();
    } else if (name() == "ButtonPrevious") {
        if (manager) manager->PreviousScreen();
    } else if (name() == "ButtonHome") {
        SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE);
    }
}
