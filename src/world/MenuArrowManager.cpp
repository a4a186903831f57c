/*
 * Moves the camera between stops taken from the path of its ScriptDayNightCycle. A tap runs
 * OnClick, the camera tween, OnMoveComplete and then ReEnableClick, with canClick false from the
 * first step to the last. Visibility is worked out from the stop nearest to the camera, so it is
 * refreshed at Start and again once a move has ended.
 */
#include "world/MenuArrowManager.h"

#include "platform/anim/Tween.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIWidget.h"
#include "world/ScriptDayNightCycle.h"
#include "world/ScriptPan.h"

using namespace vl;

void MenuArrowManager::Describe(Describer<MenuArrowManager>& d) {
    d.field("cameraToMove", &MenuArrowManager::cameraToMove);
    d.field("isLeftArrow", &MenuArrowManager::isLeftArrow);
    d.field("otherArrow", &MenuArrowManager::otherArrow);
    d.field("arrow", &MenuArrowManager::arrow);
    d.field("canClick", &MenuArrowManager::canClick);
    d.message("OnClick", &MenuArrowManager::OnClick);
    d.message("RefreshArrows", &MenuArrowManager::RefreshArrows);
    d.message("OnMoveComplete", &MenuArrowManager::OnMoveComplete);
    d.message("ReEnableClick", &MenuArrowManager::ReEnableClick);
}
VL_COMPONENT(MenuArrowManager)

void MenuArrowManager::Start() {
    if (cameraToMove) {
        camScriptPan = cameraToMove->GetComponent<ScriptPan>();
        if (auto* cycle = cameraToMove->GetComponent<ScriptDayNightCycle>()) menuGamePositions = cycle->path;
    }
    // Kept from before any tap, so that each tap scales from the same size and the arrow cannot
    // grow from tap to tap.
    startScale = transform()->localScale();
    RefreshArrows(false);
}

// Returns the index of the stop nearest to the camera in 3D distance. Empty slots are skipped but
// keep their index, and the result is 0 when no stop lies within 1000 units.
float MenuArrowManager::GetCurrentPos() {
    if (!camScriptPan) return 0;
    Vector3 cam = camScriptPan->transform()->position();
    float best = 1000;
    int index = 0;
    for (size_t i = 0; i < menuGamePositions.size(); ++i) {
        if (!menuGamePositions[i]) continue;
        float d = Vector3::Distance(cam, menuGamePositions[i]->position());
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return static_cast<float>(index);
}

void MenuArrowManager::Show(bool visible) {
    if (auto* own = gameObject()->GetComponent<UIWidget>()) own->SetEnabled(visible);
    if (arrow) arrow->SetEnabled(visible);
}

void MenuArrowManager::RefreshArrows(bool pUpdateOtherArrow) {
    float c = GetCurrentPos();
    float last = static_cast<float>(menuGamePositions.size()) - 1;
    // With four stops, last is 3: the left arrow shows from index 1 up, the right one up to index
    // 2. Without stops last is -1, and both hide.
    Show(isLeftArrow ? c > 0 : c < last);
    // Passing false keeps two linked arrows from refreshing each other without end.
    if (pUpdateOtherArrow && otherArrow) otherArrow->RefreshArrows(false);
}

void MenuArrowManager::OnClick() {
    if (!canClick || !cameraToMove) return;
    canClick = false;
    // The pan component stays off while the tween drives the same camera; ReEnableClick turns it
    // back on.
    if (camScriptPan) camScriptPan->SetEnabled(false);
    transform()->SetLocalScale(startScale * 1.2f);
    Tween::ScaleTo(gameObject(), startScale, 0.5f).Local().Ease(Ease::InCubic);
    // The callback runs half a second later, so it holds a Ref and tests that the arrow still
    // exists.
    Ref<MenuArrowManager> self(this);
    Tween::MoveX(cameraToMove->gameObject(), GetNextPosX(), 0.5f).Ease(Ease::InOutCubic).OnComplete([self] {
        if (self) self->OnMoveComplete();
    });
}

float MenuArrowManager::GetNextPosX() {
    if (!cameraToMove || menuGamePositions.empty()) return cameraToMove ? cameraToMove->transform()->position().x : 0;
    float x = cameraToMove->transform()->position().x;
    if (isLeftArrow) {
        // Looks for the largest x below the camera's, starting from the first stop, which must
        // therefore be the leftmost. With stops at 0, 10 and 20 and the camera at 12, the result
        // is 10; at 10 it is 0, since the comparison is strict.
        float best = menuGamePositions.front() ? menuGamePositions.front()->position().x : x;
        for (const auto& s : menuGamePositions)
            if (s && s->position().x < x && s->position().x > best) best = s->position().x;
        return best;
    }
    // The mirror case: the last stop must be the rightmost, and the camera at 12 goes to 20.
    float best = menuGamePositions.back() ? menuGamePositions.back()->position().x : x;
    for (const auto& s : menuGamePositions)
        if (s && s->position().x > x && s->position().x < best) best = s->position().x;
    return best;
}

void MenuArrowManager::OnMoveComplete() {
    StartRoutine(ReEnableClick(), "ReEnableClick");
    RefreshArrows(true);
}

Routine MenuArrowManager::ReEnableClick() {
    // Taps are accepted again about 0.7 seconds after the click: 0.5 for the move and 0.2 here.
    co_await Wait(0.2f);
    if (camScriptPan) camScriptPan->SetEnabled(true);
    canClick = true;
}
