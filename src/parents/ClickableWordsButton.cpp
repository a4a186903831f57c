/*
 * Builds the word rows from the current child's word box and keeps them in step with the account
 * data. Start subscribes to the account's update event, fills the list and fits it to the screen;
 * each later update empties and refills it. The layout is left to the Refresh routine, which runs
 * at the end of the frame. After that LateUpdate keeps hiding the rows that the scrolling has
 * moved out of the panel's clip.
 */
#include "parents/ClickableWordsButton.h"

#include <algorithm>

#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "onboarding/KidCell.h"
#include "onboarding/ScreenFitList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWidget.h"
#include "wordbank/WordCell.h"

using namespace vl;

VL_COMPONENT(ClickableWordsButton)

void ClickableWordsButton::Describe(Describer<ClickableWordsButton>& d) {
    d.field("minRatio", &ClickableWordsButton::minRatio);
    d.field("maxRatio", &ClickableWordsButton::maxRatio);
    d.field("minCellScale", &ClickableWordsButton::minCellScale);
    d.field("maxCellScale", &ClickableWordsButton::maxCellScale);
    d.field("minGridHeight", &ClickableWordsButton::minGridHeight);
    d.field("maxGridHeight", &ClickableWordsButton::maxGridHeight);
    d.field("minCellPosX", &ClickableWordsButton::minCellPosX);
    d.field("maxCellPosX", &ClickableWordsButton::maxCellPosX);
    d.field("grid", &ClickableWordsButton::grid);
    d.field("panel", &ClickableWordsButton::panel);
    d.field("kidList", &ClickableWordsButton::kidList);
    d.field("rowTemplate", &ClickableWordsButton::rowTemplate);
    d.field("drag", &ClickableWordsButton::drag);
    d.field("deleteButton", &ClickableWordsButton::deleteButton);
    d.field("enabledBackground", &ClickableWordsButton::enabledBackground);
    d.field("sceneLoader", &ClickableWordsButton::sceneLoader);
    d.field("nbKidLabel", &ClickableWordsButton::nbKidLabel);
    d.field("popUpUI", &ClickableWordsButton::popUpUI);
    d.field("titleLabel", &ClickableWordsButton::titleLabel);
    d.field("messageLabel", &ClickableWordsButton::messageLabel);
    d.message("UpdateData", &ClickableWordsButton::UpdateData);
    d.message("InitCollection", &ClickableWordsButton::InitCollection);
    d.message("AdaptSize", &ClickableWordsButton::AdaptSize);
    d.message("ResetGridPos", &ClickableWordsButton::ResetGridPos);
}

void ClickableWordsButton::Start() {
    // The callback holds a reference and tests it before use, instead of capturing a bare `this`
    // that could outlive the component.
    Ref<ClickableWordsButton> self(this);
    userDataToken_ = AccountManager::Shared().OnUserDataUpdate.Add([self] {
        if (self) self->UpdateData();
    });
    subscribed_ = true;
    InitCollection();
    AdaptSize();
    StartRoutine(Refresh(), "Refresh");
    // The panel's place must be remembered before ResetGridPos first runs; Refresh waits for the
    // end of the frame, so the order holds although it is started one line earlier.
    RememberListPanel(*this);
}

void ClickableWordsButton::OnDestroy() {
    // A component destroyed before its Start has no token to give back.
    if (subscribed_) AccountManager::Shared().OnUserDataUpdate.Remove(userDataToken_);
    subscribed_ = false;
}

void ClickableWordsButton::UpdateData() {
    InitCollection();
    StartRoutine(Refresh(), "Refresh");
}

// Old rows are removed from kidList while new ones are added under grid, so both must name the
// same object or a rebuild would add to the old list. The children are copied first, because
// destroying them changes the list being walked.
void ClickableWordsButton::InitCollection() {
    if (kidList)
        for (Transform* t : std::vector<Transform*>(kidList->transform()->children()))
            Object::DestroyImmediate(t->gameObject());
    WordDataList words;
    {
        // The lock covers only the reading of the word list; the cells are built after it is
        // released. Without a current child the list stays empty.
        std::lock_guard<std::recursive_mutex> lock(AccountManager::Mutex());
        if (auto kid = AccountManager::Shared().CurrentKid(); kid && kid->state) words = kid->state->WordBox();
    }
    for (const WordDataPtr& w : words) CreateKidCell(w);
}

// Returns null when the template or the grid is missing, or when the new row carries no WordCell;
// in that last case the row itself stays in the grid.
WordCell* ClickableWordsButton::CreateKidCell(const WordDataPtr& word) {
    if (!rowTemplate || !grid) {
        Log::Error("ClickableWordsButton :: CreateKidCell needs its row template and grid");
        return nullptr;
    }
    GameObject* row = Object::Instantiate(*rowTemplate, grid->gameObject());
    // The list's panel clips the rows.
    if (auto* own = row->GetComponent<UIPanel>()) Object::DestroyImmediate(own);
    // Points the row's drag handlers, inactive ones included, at this list's scroll view, so that
    // a drag begun on a row scrolls the list.
    for (UIDragScrollView* dsv : row->GetComponentsInChildren<UIDragScrollView>(true))
        if (drag) dsv->scrollView = drag;
    auto* cell = row->GetComponent<WordCell>();
    if (!cell) {
        Log::Error("ClickableWordsButton :: the row template has no WordCell");
        return nullptr;
    }
    cell->UpdateData(word);
    return cell;
}

void ClickableWordsButton::EnableKidCell(KidCell* kid, bool state) {
    if (kid) kid->gameObject()->SetActive(state);
}

void ClickableWordsButton::AdaptSize() { FitListToScreen(*this); }

// Waits until the end of the frame so that the rows made in this frame are in place, then resets
// the panel before the grid lays the rows out.
Routine ClickableWordsButton::Refresh() {
    co_await EndOfFrame();
    ResetGridPos();
    if (grid) grid->Reposition();
}

void ClickableWordsButton::ResetGridPos() { ResetListPanel(*this); }

// Counts live children with a WordCell, so other objects under the grid do not add to the number.
size_t ClickableWordsButton::rowCount() const {
    if (!grid) return 0;
    size_t n = 0;
    for (Transform* t : grid->transform()->children())
        if (t->gameObject()->alive() && t->gameObject()->GetComponent<WordCell>()) ++n;
    return n;
}

void ClickableWordsButton::LateUpdate() { HideRowsOutsideClip(); }

// The rows are drawn in the world, where the panel's clip does not reach:
// a row shows only while it lies whole inside the clip.
void ClickableWordsButton::HideRowsOutsideClip() {
    if (!panel || !panel->clipping || !grid) return;
    const Rect clip = panel->ClipRect();
    for (Transform* t : grid->transform()->children()) {
        GameObject* row = t->gameObject();
        auto* frame = row->GetComponent<UIWidget>();
        if (!frame) continue;
        const Bounds b = frame->BoundsRelativeTo(panel->transform());
        // Half a unit of slack absorbs rounding at the edges: with a clip from -300 to 300, a row
        // whose bottom is at -300.4 shows and one at -301 is hidden.
        const bool inside = b.min().y >= clip.y - 0.5f && b.max().y <= clip.yMax() + 0.5f;
        // Only the components are switched off, not the row object, so the next frame can still
        // find and measure the row and bring it back.
        for (UIWidget* w : row->GetComponentsInChildren<UIWidget>())
            if (w->enabled() != inside) w->SetEnabled(inside);
        for (Renderer* r : row->GetComponentsInChildren<Renderer>())
            if (r->enabled() != inside) r->SetEnabled(inside);
    }
}
