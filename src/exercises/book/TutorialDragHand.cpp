/*
 * Shows a hand that drags a picture to its place several times, and handles the buttons that turn
 * the page. ShowAnimation stores the two ends of the trip and starts FadeIn, which calls
 * AnimateHand for the first leg; each tween then calls AnimateHand again when it ends. Update runs
 * the fades and moves the picture along with the hand. toEndPos and compteurShow carry the state
 * from one leg to the next.
 */
#include "exercises/book/TutorialDragHand.h"

#include <cmath>

#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

using namespace vl;

void TutorialDragHand::Describe(Describer<TutorialDragHand>& d) {
    d.field("moveDuration", &TutorialDragHand::moveDuration);
    d.field("nbShow", &TutorialDragHand::nbShow);
    d.message("AnimateHand", &TutorialDragHand::AnimateHand);
    d.message("FadeOut", &TutorialDragHand::FadeOut);
}
VL_COMPONENT(TutorialDragHand)

void TutorialDragHand::Awake() {
    gameObject()->SetActive(true);
    // The hand starts active but invisible, and stays so until FadeIn raises the alpha.
    currentAlpha = destAlpha = 0;
    Paint();
}

void TutorialDragHand::Paint() {
    // Paints every renderer below the hand white with the same alpha, replacing any tint set on
    // those materials.
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true))
        r->material()->SetColor(Color(1, 1, 1, currentAlpha));
}

void TutorialDragHand::StartFade(float from, float to) {
    currentAlpha = from;
    destAlpha = to;
    isInFade = true;
    Paint();
}

void TutorialDragHand::SetDraggedCollider(bool on) {
    if (draggedObject)
        if (auto* c = draggedObject->GetComponent<Collider>()) c->SetEnabled(on);
}

// Both positions are local to the hand's parent. The picture's own local position is kept so that
// each showing can start from it again.
void TutorialDragHand::ShowAnimation(const Vector3& pStartPos, const Vector3& pEndPos, GameObject* pDraggedObject,
                                     float pStartDelay) {
    startPos = pStartPos;
    endPos = pEndPos;
    draggedObject = pDraggedObject;
    if (pDraggedObject) dragObjectStartPos = pDraggedObject->transform()->localPosition();
    transform()->SetLocalPosition(startPos);
    StartRoutine(FadeIn(pStartDelay), "FadeIn");
}

Routine TutorialDragHand::FadeIn(float pDelay) {
    // The child cannot take the picture while the hand shows it.
    SetDraggedCollider(false);
    co_await Wait(pDelay);
    StartFade(0, 1);
    // Leaves time for the fade: with frames of 0.02 the gap shrinks by a tenth each frame and
    // falls below 0.01 after 44 frames, or 0.88 seconds.
    co_await Wait(1);
    inAnimation = true;
    AnimateHand();
}

// One call per leg. With toEndPos true at first and nbShow 2, the hand goes out, back and out
// again; the fourth call puts the picture back and fades the hand where it is, without a last trip
// back.
void TutorialDragHand::AnimateHand() {
    if (!inAnimation) return;
    Vector3 target;
    if (toEndPos) {
        target = endPos;
        ++compteurShow;
    } else {
        target = startPos;
        if (draggedObject) draggedObject->transform()->SetLocalPosition(dragObjectStartPos);
        if (compteurShow >= nbShow) {
            inAnimation = false;
            StartFade(1, 0);
            // The showing is over and the picture is back at its start, so the child can take it
            // again.
            SetDraggedCollider(true);
            toEndPos = !toEndPos;
            return;
        }
    }
    Tween::MoveTo(gameObject(), target, moveDuration).Local().OnComplete("AnimateHand", gameObject());
    // Flipped as the leg begins, so during the trip out toEndPos is already false. Update tests it
    // in that sense.
    toEndPos = !toEndPos;
}

// Starts from the present alpha, so a hand that is half visible does not flash to full first.
void TutorialDragHand::FadeOut() { StartFade(currentAlpha, 0); }

void TutorialDragHand::Update() {
    if (isInFade) {
        currentAlpha = Mathf::Lerp(currentAlpha, destAlpha, 5 * Time::deltaTime);
        // The steps only come closer to the goal, so the value is snapped to it; the test for
        // exactly 0 below depends on this.
        if (std::fabs(currentAlpha - destAlpha) < 0.01f) {
            currentAlpha = destAlpha;
            isInFade = false;
        }
        Paint();
        if (!isInFade && currentAlpha == 0) {
            gameObject()->SetActive(false);
            return;
        }
    }
    // On its way to the sentence the hand carries the picture.
    if (inAnimation && !toEndPos && draggedObject)
        draggedObject->transform()->SetLocalPosition(dragObjectStartPos + (transform()->localPosition() - startPos));
}

void ChangePageButton::Describe(Describer<ChangePageButton>& d) {
    d.field("goToNextPage", &ChangePageButton::goToNextPage);
    d.message("OnMouseUpAsButton", &ChangePageButton::OnMouseUpAsButton);
}
VL_COMPONENT(ChangePageButton)

void ChangePageButton::OnMouseUpAsButton() {
    Tween::PunchScale(gameObject(), Vector3(0.15f, 0.15f, 0), 0.3f);
    // The message climbs through the parents, so the button must sit below the object that handles
    // it. Both strings match method names of Ex9BookPage and must change together with them.
    gameObject()->SendMessageUpwards(goToNextPage ? "NextPageButtonPressed" : "PreviousPageButtonPressed");
}
