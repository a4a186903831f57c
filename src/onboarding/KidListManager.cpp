/*
 * Keeps one row per child under the grid and remembers which row is selected. Rows are built at
 * once, but naming, marking and laying them out waits in the Refresh routine until the end of the
 * frame, so the methods that change the list or its filter finish by starting it. An account
 * update rebuilds all the rows, which also clears the selection. Removing a child only flags its
 * record, and the row itself is destroyed in a later step.
 */
#include "onboarding/KidListManager.h"

#include <algorithm>
#include <cstdio>

#include "interaction/ScriptButtonScene.h"
#include "learner/AccountManager.h"
#include "learner/WordText.h"
#include "onboarding/KidCell.h"
#include "onboarding/ScreenFitList.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/device/DeviceInfo.h"
#include "platform/input/Screen.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "services/LocalizationManager.h"

using namespace vl;

void KidListManager::Describe(Describer<KidListManager>& d) {
    d.field("minRatio", &KidListManager::minRatio);
    d.field("maxRatio", &KidListManager::maxRatio);
    d.field("minCellScale", &KidListManager::minCellScale);
    d.field("maxCellScale", &KidListManager::maxCellScale);
    d.field("minGridHeight", &KidListManager::minGridHeight);
    d.field("maxGridHeight", &KidListManager::maxGridHeight);
    d.field("minCellPosX", &KidListManager::minCellPosX);
    d.field("maxCellPosX", &KidListManager::maxCellPosX);
    d.field("grid", &KidListManager::grid);
    d.field("panel", &KidListManager::panel);
    d.field("kidList", &KidListManager::kidList);
    d.field("deleteButton", &KidListManager::deleteButton);
    d.field("enabledBackground", &KidListManager::enabledBackground);
    d.field("sceneLoader", &KidListManager::sceneLoader);
    d.field("rowTemplate", &KidListManager::rowTemplate);
    d.field("drag", &KidListManager::drag);
    d.field("nbKidLabel", &KidListManager::nbKidLabel);
    d.field("popUpUI", &KidListManager::popUpUI);
    d.field("titleLabel", &KidListManager::titleLabel);
    d.field("messageLabel", &KidListManager::messageLabel);
    d.message("SelectKid", &KidListManager::SelectKid);
    d.message("AddNewKid", &KidListManager::AddNewKid);
    d.message("RemoveSelectedKid", &KidListManager::RemoveSelectedKid);
    d.message("FilterList", &KidListManager::FilterList);
    d.message("UpdateData", &KidListManager::UpdateData);
    d.message("ClosePopUp", &KidListManager::ClosePopUp);
}
VL_COMPONENT(KidListManager)

namespace {
// A null entry counts as deleted, so callers need no null test of their own.
bool Deleted(const KidDataPtr& k) { return !k || k->FlagUpdate() == KidFlagUpdate::STATE_DELETE; }
}  // namespace

void KidListManager::Start() {
    Ref<KidListManager> self(this);
    // The token is kept so that OnDestroy can unsubscribe, and the Ref is tested in case an update
    // still reaches a destroyed list.
    userDataToken_ = AccountManager::Shared().OnUserDataUpdate.Add([self] {
        if (self) self->UpdateData();
    });
    subscribed_ = true;
    InitCollection();
    AdaptSize();
    StartRoutine(Refresh(), "Refresh");
    // This runs before Refresh gets past its wait, so the panel is remembered before ResetGridPos
    // first resets it.
    RememberListPanel(*this);
}

void KidListManager::OnEnable() { UpdateLabelNbKid(); }

void KidListManager::OnDestroy() {
    // OnDestroy can come without a Start, when the token was never issued; the flag tells the two
    // cases apart.
    if (subscribed_) AccountManager::Shared().OnUserDataUpdate.Remove(userDataToken_);
    subscribed_ = false;
}

std::vector<KidCell*> KidListManager::Rows() const {
    std::vector<KidCell*> out;
    GameObject* parent = grid ? grid->gameObject() : kidList.get();
    if (!parent) return out;
    for (Transform* t : parent->transform()->children())
        if (auto* c = t->gameObject()->GetComponent<KidCell>()) out.push_back(c);
    return out;
}

void KidListManager::InitCollection() {
    GameObject* parent = grid ? grid->gameObject() : kidList.get();
    // The loop walks a copy of the child list, because DestroyImmediate takes entries out of the
    // original while it runs.
    if (parent)
        for (Transform* t : std::vector<Transform*>(parent->transform()->children())) Object::DestroyImmediate(t->gameObject());
    // The selected row has just been destroyed with the others, so a rebuild always starts with no
    // selection.
    selectedKidCell = nullptr;
    auto kids = AccountManager::Shared().ListKids(true);
    if (!kids) return;
    for (const KidDataPtr& k : *kids)
        if (!Deleted(k)) CreateKidCell(k, false);
}

KidCell* KidListManager::CreateKidCell(const KidDataPtr& kid, bool selected) {
    if (!rowTemplate || !grid) {
        Log::Error("KidListManager :: CreateKidCell needs its row template and grid");
        return nullptr;
    }
    GameObject* row = Object::Instantiate(*rowTemplate, grid->gameObject());
    // The list's panel clips the rows.
    if (auto* own = row->GetComponent<UIPanel>()) Object::DestroyImmediate(own);
    // Buttons that the template leaves without a target send to the scene loader; a target already
    // set is kept.
    for (UIButtonMessage* m : row->GetComponentsInChildren<UIButtonMessage>(true))
        if (!m->target && sceneLoader) m->target = sceneLoader->gameObject();
    for (UIDragScrollView* dsv : row->GetComponentsInChildren<UIDragScrollView>(true))
        if (drag) dsv->scrollView = drag;
    auto* cell = row->GetComponent<KidCell>();
    if (!cell) {
        Log::Error("KidListManager :: the row template has no KidCell");
        return nullptr;
    }
    cell->UpdateData(kid);
    // The selection must be set before the status update, which compares against it; the new row
    // then opens as selected. The previously selected row is only switched back by the next
    // UpdateCellStatus.
    if (selected) selectedKidCell = cell;
    cell->UpdateStatusLabel(selectedKidCell.get() == cell);
    return cell;
}

void KidListManager::AdaptSize() { FitListToScreen(*this); }

Routine KidListManager::Refresh() {
    co_await EndOfFrame();
    UpdateCellStatus();
    ResetGridPos();
    if (grid) grid->Reposition();
    UpdateDeleteButton();
    UpdateLabelNbKid();
}

void KidListManager::ResetGridPos() { ResetListPanel(*this); }

void KidListManager::UpdateCellStatus() {
    auto kids = AccountManager::Shared().ListKids(true);
    if (!kids) return;
    for (KidCell* row : Rows()) {
        // Filtered-out rows are skipped and keep their name and marker until they are shown again.
        if (!row->gameObject()->activeSelf()) continue;
        int index = -1;
        // The row's object is named after the position of the first child with the same first
        // name: position 3 gives "kid_03".
        for (size_t i = 0; i < kids->size(); ++i)
            if ((*kids)[i] && row->data && (*kids)[i]->firstname == row->data->firstname) {
                index = static_cast<int>(i);
                break;
            }
        char name[24];
        std::snprintf(name, sizeof name, "kid_%02d", index);
        // With no match the index is still -1, and negating it for the format gives "kid_-01".
        if (index < 0) std::snprintf(name, sizeof name, "kid_-%02d", -index);
        row->gameObject()->SetName(name);
        row->UpdateStatusLabel(selectedKidCell.get() == row);
    }
}

void KidListManager::UpdateDeleteButton() {
    const bool on = static_cast<bool>(selectedKidCell);
    if (deleteButton)
        if (auto* b = deleteButton->GetComponent<UIButton>()) b->SetIsEnabled(on);
    if (enabledBackground) enabledBackground->SetActive(on);
}

void KidListManager::SelectKid(Value cell) {
    // A value that holds no KidCell leaves the selection alone, but the delete button is still
    // brought up to date.
    if (auto* c = dynamic_cast<KidCell*>(cell.AsComponent())) {
        selectedKidCell = c;
        UpdateCellStatus();
    }
    UpdateDeleteButton();
}

void KidListManager::AddNewKid() {
    // Without a network no child is created: the popup explains why and the list stays as it is.
    if (DeviceInfo::internetReachability() == NetworkReachability::NotReachable) {
        if (popUpUI) popUpUI->SetActive(true);
        LocalizationManager& texts = LocalizationManager::Shared();
        if (titleLabel) titleLabel->SetText(texts.GetLocalizableString("general.error"));
        if (messageLabel) messageLabel->SetText(texts.GetLocalizableString("error.internetRequiredMessage"));
        return;
    }
    KidDataPtr kid = AccountManager::Shared().CreateLocalKid();
    // The row is null when the template or the grid is missing; the child has been created all the
    // same.
    if (KidCell* cell = CreateKidCell(kid, true)) cell->EnableInputMode();
    StartRoutine(Refresh(), "Refresh");
}

void KidListManager::RemoveSelectedKid() {
    KidCell* row = selectedKidCell.get();
    if (!row || !row->data) return;
    AccountManager& account = AccountManager::Shared();
    KidDataPtr kid = row->data;
    // The current child may be another object for the same child, so equal ids count as well as
    // equal pointers, provided the id is valid.
    const bool wasCurrent = account.CurrentKid() == kid ||
                            (KidData::hasValidID(kid) && account.CurrentKid() && account.CurrentKid()->id == kid->id);
    // The flag goes on before the live children are counted and a successor is chosen, so that
    // this child is already marked as deleted for both.
    kid->SetFlagUpdate(KidFlagUpdate::STATE_DELETE);
    bool fresh = false;
    if (wasCurrent) {
        // The first live child takes over; with none left, a fresh child plays on
        // (never the deleted one, whose progress would go on being played).
        if (account.GetCountKidsNonRemoved() > 0) {
            account.SetCurrentKidFirstNonDelete();
        } else {
            account.SetCurrentKid(account.CreateLocalKid());
            fresh = true;
        }
    }
    // One save follows both the flag and the change of current child.
    account.SaveUserData();
    // Cleared before the routine runs, so that its Refresh disables the delete button.
    selectedKidCell = nullptr;
    StartRoutine(RemoveKidCell(row, fresh), "RemoveKidCell");
}

// The row comes as a Ref because an account update may rebuild the list during the wait; it is
// then already gone and nothing is destroyed twice. Refresh adds a wait of its own before the
// layout.
Routine KidListManager::RemoveKidCell(Ref<KidCell> row, bool rebuild) {
    co_await EndOfFrame();
    if (row) Object::DestroyImmediate(row->gameObject());
    // The fresh child gets its row.
    if (rebuild) InitCollection();
    co_await Refresh();
}

void KidListManager::EnableKidCell(KidCell* cell, bool on) {
    if (cell) cell->gameObject()->SetActive(on);
}

void KidListManager::FilterList(const std::string& textFilter) {
    // Both sides are lowercased and the filter may match anywhere in the name: "AN" keeps
    // "Jeanne". An empty filter shows every row, and a row without a record shows only then.
    const std::string filter = WordText::Lower(textFilter);
    for (KidCell* row : Rows()) {
        const std::string name = row->data ? WordText::Lower(row->data->firstname.value_or("")) : std::string();
        EnableKidCell(row, filter.empty() || name.find(filter) != std::string::npos);
    }
    StartRoutine(Refresh(), "Refresh");
}

void KidListManager::UpdateLabelNbKid() {
    auto kids = AccountManager::Shared().ListKids(true);
    if (!kids || !nbKidLabel) return;
    // The count comes from the account and not from the rows, so a filter does not change it.
    const long n = std::count_if(kids->begin(), kids->end(), [](const KidDataPtr& k) { return !Deleted(k); });
    const bool plural = CountTakesPlural(n, AccountManager::Language());
    nbKidLabel->SetText(std::to_string(n) + " " +
                        LocalizationManager::Shared().GetLocalizableString(plural ? "account.nbkids" : "account.nbkid"));
}

bool KidListManager::CountTakesPlural(long n, const std::string& language) {
    if (language == "fr" || language == "pt" || language == "hi") return n > 1;
    // In Russian, numbers ending in 1 take the singular except those ending in 11: 1, 21 and 101
    // are singular, 11 and 111 plural.
    if (language == "ru") return !(n % 10 == 1 && n % 100 != 11);
    return n != 1;
}

void KidListManager::UpdateData() {
    // The rebuild destroys the old rows, so a name typed but not yet stored through RenameKid is
    // lost with them.
    InitCollection();
    StartRoutine(Refresh(), "Refresh");
}

void KidListManager::ClosePopUp() {
    if (popUpUI) popUpUI->SetActive(false);
}
