/*
 * Plays a guided camera move and counts how often the child has been shown it. Start calls
 * CheckTutorial, which does nothing without a current child or once the count is used up, and
 * otherwise starts LaunchTutorialDragAndDrop. That routine takes the pan away through
 * EnableMenuInteractions, moves the camera out and back, and gives the pan back at the end.
 */
#include "world/TutorialDragAndDrop.h"

#include <algorithm>

#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "world/ScriptPan.h"

using namespace vl;

void TutorialDragAndDrop::Describe(Describer<TutorialDragAndDrop>& d) {
    d.field("Tutorial", &TutorialDragAndDrop::Tutorial);
    d.field("Finger", &TutorialDragAndDrop::Finger);
    d.field("MainCamera", &TutorialDragAndDrop::MainCamera);
    d.field("Pan", &TutorialDragAndDrop::Pan);
    d.field("FingerAnimName", &TutorialDragAndDrop::FingerAnimName);
    d.field("Camera_X_Move", &TutorialDragAndDrop::Camera_X_Move);
    d.field("Camera_Move_Time", &TutorialDragAndDrop::Camera_Move_Time);
    d.field("DEBUG", &TutorialDragAndDrop::DEBUG);
    d.message("CheckTutorial", &TutorialDragAndDrop::CheckTutorial);
    d.message("LaunchTutorialDragAndDrop", &TutorialDragAndDrop::LaunchTutorialDragAndDrop);
    d.message("EnableMenuInteractions", &TutorialDragAndDrop::EnableMenuInteractions);
}
VL_COMPONENT(TutorialDragAndDrop)

void TutorialDragAndDrop::Start() { CheckTutorial(); }

void TutorialDragAndDrop::CheckTutorial() {
    KidData* kid = CurrentKidAccess::Kid();
    if (!kid || !kid->state) {
        Log::Warning("TutorialDragAndDrop :: CheckTutorial :: no current kid");
        return;
    }
    // Counts of 0 and 1 pass and become 1 and 2; from 2 on nothing is shown.
    if (kid->state->menuDaDTutorialPlayed > 1) return;
    // Counted before the show starts, so one that is cut short counts as well.
    ++kid->state->menuDaDTutorialPlayed;
    kid->SetFlagUpdate(KidFlagUpdate::STATE_UPDATE);
    StartRoutine(LaunchTutorialDragAndDrop(), "LaunchTutorialDragAndDrop");
}

Routine TutorialDragAndDrop::LaunchTutorialDragAndDrop() {
    if (DEBUG) Log::Info("TutorialDragAndDrop");
    // ScriptPan sets positions from the pointer, so it is off while the tweens drive the camera.
    EnableMenuInteractions(false);
    if (MainCamera) {
        float x = MainCamera->transform()->localPosition().x + Camera_X_Move;
        Tween::MoveX(MainCamera->gameObject(), x, Camera_Move_Time).Ease(Ease::InOutSine);
    }
    co_await Wait(Camera_Move_Time);
    // The way back ends at local x 0, not at the x where the camera began.
    if (MainCamera) Tween::MoveX(MainCamera->gameObject(), 0, Camera_Move_Time).Ease(Ease::InOutSine);
    // With the default of 2 s the waits add up to 2 + 3 = 5 s, one second more than the two moves.
    // The maximum keeps a move time above 5 from giving a negative wait.
    co_await Wait(std::max(5 - Camera_Move_Time, 0.f));
    EnableMenuInteractions(true);
}

void TutorialDragAndDrop::EnableMenuInteractions(bool enabled) {
    if (Tutorial) Tutorial->SetActive(!enabled);
    if (Finger) Finger->SetActive(!enabled);
    if (Pan) Pan->SetEnabled(enabled);
}
