/*
 * Turns touches on a sentence-book page into messages and routines for that page. A pressed
 * picture says its word and follows the pointer; on release a ray decides whether it is offered to
 * the page with PictureDropped or slides back to where it was picked up. The page alone judges
 * whether the word is right, and it starts the return itself for a wrong one. The two tap
 * components look up the page on their parent in Start and run their reading routines on the page.
 */
#include "exercises/book/BookPieces.h"

#include "exercises/book/Ex9BookPage.h"
#include "exercises/book/Ex9Controller.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

using namespace vl;

void Ex9Picture::Describe(Describer<Ex9Picture>& d) {
    d.message("OnMouseDown", &Ex9Picture::OnMouseDown);
    d.message("OnMouseUp", &Ex9Picture::OnMouseUp);
    d.message("HideSticker", &Ex9Picture::HideSticker);
    d.message("ReturnToPosition", &Ex9Picture::ReturnToPosition);
}
VL_COMPONENT(Ex9Picture)

void Ex9Picture::Start() {
    auto children = gameObject()->childObjects();
    // The sticker is the first child; without one the pointer stays null and Update skips the
    // fade.
    spriteSticker = children.empty() ? nullptr : children.front()->GetComponent<SpriteRenderer>();
    currentStickerAlpha = destinationStickerAlpha = 1;
    if (GameObject* c = GameObject::Find("SceneryOrthoCamera")) cam = c->GetComponent<Camera>();
}

void Ex9Picture::Update() {
    // Each frame closes a share of the remaining gap, 3 * deltaTime: at 0.02 s a fade from 1 goes
    // to 0.94, then 0.8836.
    currentStickerAlpha = Mathf::Lerp(currentStickerAlpha, destinationStickerAlpha, 3 * Time::deltaTime);
    if (spriteSticker) spriteSticker->color = Color(1, 1, 1, currentStickerAlpha);
    if (inDrag && cam) {
        Vector3 mouse = Input::mousePosition();
        Vector3 w = cam->ScreenToWorldPoint(Vector3(mouse.x, mouse.y, 0));
        // Only x and y follow the pointer; keeping z leaves the picture at its own depth.
        transform()->SetPosition(Vector3(w.x, w.y, transform()->position().z));
    }
}

void Ex9Picture::SetSortingLayer(const std::string& layer) {
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true)) r->sortingLayerName = layer;
}

void Ex9Picture::OnMouseDown() {
    StartRoutine(PlayWordSound(), "PlayWordSound");
    inDrag = true;
    // Taken anew at each press, as ReturnToPosition's target. The collider is off during that
    // return, so a press cannot record a halfway point.
    dragStartPosition = transform()->localPosition();
    SetSortingLayer("Front");
}

void Ex9Picture::OnMouseUp() {
    // A release with no press before it has no drag to end.
    if (!inDrag) return;
    inDrag = false;
    SetSortingLayer("Default");
    RaycastHit hit;
    if (Physics::Raycast(transform()->position(), transform()->forward(), hit, 30) && hit.gameObject() &&
        hit.gameObject()->name() == "BookPage") {
        // The page's PictureDropped takes over from here, the return of a wrong picture included.
        gameObject()->SendMessageUpwards("PictureDropped", Value(gameObject()));
        return;
    }
    StartRoutine(ReturnToPosition(), "ReturnToPosition");
}

Routine Ex9Picture::ReturnToPosition() {
    auto* collider = GetComponent<Collider>();
    if (collider) collider->SetEnabled(false);
    Tween::MoveTo(gameObject(), dragStartPosition, 1).Local();
    // As long as the tween above, so the picture can be picked up again only once it is back in
    // place.
    co_await Wait(1);
    if (collider) collider->SetEnabled(true);
}

Routine Ex9Picture::PlayWordSound() {
    co_await Wait(0.1f);
    gameObject()->SendMessageUpwards("PlaySound", Value(gameObject()->name()));
}

void WordDestination::Describe(Describer<WordDestination>& d) {}
VL_COMPONENT(WordDestination)

const std::string& WordDestination::Word() const { return gameObject()->name(); }

void Ex9SentenceClick::Describe(Describer<Ex9SentenceClick>& d) {
    d.message("OnMouseUpAsButton", &Ex9SentenceClick::OnMouseUpAsButton);
}
VL_COMPONENT(Ex9SentenceClick)

void Ex9SentenceClick::Start() {
    // Only the direct parent is asked; placed any deeper, the component finds no page and taps do
    // nothing.
    if (GameObject* parent = gameObject()->parentObject()) bookPage = parent->GetComponent<Ex9BookPage>();
}

void Ex9SentenceClick::OnMouseUpAsButton() {
    if (isPlaying || !bookPage || !bookPage->Controller()) return;
    // The newest page reads itself; only a page the child turned back to is read again on a tap.
    if (bookPage->LevelCompleted() && bookPage->PageNumber() < bookPage->Controller()->nbPageCreated - 1)
        StartRoutine(PlaySentence(), "PlaySentence");
}

Routine Ex9SentenceClick::PlaySentence() {
    isPlaying = true;
    bookPage->StartRoutine(bookPage->PlaySentence(), "PlaySentence");
    // The hand's way in and out takes about 0.8 s beyond the sentence; the 2 extra seconds cover
    // it before taps count again.
    co_await Wait(bookPage->GetSentenceDuration() + 2);
    isPlaying = false;
}

void Ex9Instructions::Describe(Describer<Ex9Instructions>& d) {
    d.message("OnMouseUpAsButton", &Ex9Instructions::OnMouseUpAsButton);
}
VL_COMPONENT(Ex9Instructions)

void Ex9Instructions::Start() {
    if (GameObject* parent = gameObject()->parentObject()) bookPage = parent->GetComponent<Ex9BookPage>();
}

void Ex9Instructions::OnMouseUpAsButton() {
    // No guard is needed here: PlayInstructions returns at once while it is already running.
    if (bookPage) bookPage->StartRoutine(bookPage->PlayInstructions(), "PlayInstructions");
}
