/*
 * Fills a grid with one row per child and lets the parent pick a row to hear or record its name. A
 * pick ends in SelectKidCell, which either offers the row's play button or opens the record panel,
 * fills the shared input and submits it a frame later. Confirm works on the row held in
 * selectedKidCell; it and cancel both hide the panel. Rows are read back from the grid's children,
 * so a reload only has to destroy them, clear the selection and build again.
 */
#include "recording/ScriptKidRecordList.h"

#include "learner/AccountManager.h"
#include "onboarding/KidCell.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "recording/RecordSoundManager.h"
#include "recording/ScriptRecordManager.h"
#include "services/ContentManager.h"

using namespace vl;

VL_COMPONENT(ScriptKidRecordList)

void ScriptKidRecordList::Describe(Describer<ScriptKidRecordList>& d) {
    d.field("kidTemplate", &ScriptKidRecordList::kidTemplate);
    d.field("kidGridView", &ScriptKidRecordList::kidGridView);
    d.field("recordPanel", &ScriptKidRecordList::recordPanel);
    d.field("input", &ScriptKidRecordList::input);
    d.message("SelectKid", &ScriptKidRecordList::SelectKid);
    d.message("ReloadCollection", &ScriptKidRecordList::ReloadCollection);
    d.message("CancelNameRecord", &ScriptKidRecordList::CancelNameRecord);
    d.message("ValidateNameRecord", &ScriptKidRecordList::ValidateNameRecord);
}

namespace {

void SetTouchable(KidCell* row, bool on) {
    if (auto* touch = row->GetComponent<UIButton>()) touch->SetEnabled(on);
    if (auto* collider = row->GetComponent<Collider>()) collider->SetEnabled(on);
}

}  // namespace

void ScriptKidRecordList::Start() {
    // Until this is set OnEnable returns at once, so the first showing fills the grid just once,
    // here.
    started_ = true;
    InitCollection();
    KidDataPtr current = AccountManager::Shared().CurrentKid();
    if (!current) return;
    // The match is by shared object, not by name, so two children with the same first name stay
    // apart.
    for (KidCell* row : Rows())
        if (row->data == current) {
            SelectKidCell(row);
            StartRoutine(FocusCurrentKid(), "FocusCurrentKid");
            return;
        }
}

void ScriptKidRecordList::OnEnable() {
    if (!started_) return;
    // The panel goes first because the reload clears the selection: left open, its confirm would
    // have no child to rename.
    DismissRecordPanel();
    ReloadCollection();
}

std::vector<KidCell*> ScriptKidRecordList::Rows() const {
    std::vector<KidCell*> out;
    if (!kidGridView) return out;
    for (Transform* t : kidGridView->transform()->children())
        if (auto* c = t->gameObject()->GetComponent<KidCell>()) out.push_back(c);
    return out;
}

void ScriptKidRecordList::InitCollection() {
    auto kids = AccountManager::Shared().ListKids(true);
    if (!kids) return;
    // A child marked as deleted can still be in the account's list, so it is passed over here.
    for (const KidDataPtr& kid : *kids)
        if (kid && kid->FlagUpdate() != KidFlagUpdate::STATE_DELETE) CreateKidCell(kid);
}

KidCell* ScriptKidRecordList::CreateKidCell(const KidDataPtr& kid) {
    if (!kidTemplate || !kidGridView) {
        Log::Error("ScriptKidRecordList :: CreateKidCell needs its row template and grid");
        return nullptr;
    }
    GameObject* row = Object::Instantiate(*kidTemplate, kidGridView.get());
    auto* cell = row->GetComponent<KidCell>();
    if (!cell) {
        Log::Error("ScriptKidRecordList :: the row template has no KidCell");
        // The copy already hangs in the grid, so it has to go or an unusable row would stay there.
        Object::DestroyImmediate(row);
        return nullptr;
    }
    row->SetName(kid->firstname.value_or(""));
    row->SetActive(true);
    cell->UpdateData(kid);
    return cell;
}

void ScriptKidRecordList::ReloadCollection() {
    // The loop walks a copy of the child list, since each destroyed row leaves the live one.
    if (kidGridView)
        for (Transform* t : std::vector<Transform*>(kidGridView->transform()->children()))
            Object::DestroyImmediate(t->gameObject());
    selectedKidCell = nullptr;
    InitCollection();
}

void ScriptKidRecordList::SelectKid(Value row) { SelectKidCell(dynamic_cast<KidCell*>(row.AsComponent())); }

// The first pass resets the play button and highlight on each row, then the picked one is handled.
// A null row, as SelectKid passes when the sender is no KidCell, clears the selection and stops
// there.
void ScriptKidRecordList::SelectKidCell(KidCell* row) {
    for (KidCell* cell : Rows()) {
        if (cell->buttonPlay) cell->buttonPlay->SetActive(false);
        if (cell->backgroundSelected) cell->backgroundSelected->SetActive(cell == row);
    }
    selectedKidCell = row;
    if (!row || !row->data) return;
    const std::string name = row->data->firstname.value_or("");
    if (!name.empty() && ContentManager::Shared().ClipExists(name)) {
        if (row->buttonPlay) row->buttonPlay->SetActive(true);
        return;
    }
    if (recordPanel) recordPanel->SetActive(true);
    if (input) input->SetValue(name);
    StartRoutine(SubmitToPanel(), "SubmitToPanel");
}

Routine ScriptKidRecordList::SubmitToPanel() {
    // The panel's recorder listens from its first frame: a panel just shown hears the name then.
    co_await NextFrame();
    if (input) input->Submit();
    // Clears the once-only marks of the toggles under the panel, so their lists can act again for
    // this child.
    if (recordPanel) recordPanel->BroadcastMessage("Reset");
}

void ScriptKidRecordList::CancelNameRecord() {
    for (KidCell* cell : Rows()) {
        if (cell->buttonPlay) cell->buttonPlay->SetActive(false);
        SetTouchable(cell, true);
    }
    DismissRecordPanel();
}

void ScriptKidRecordList::DismissRecordPanel() {
    if (recordPanel) recordPanel->SetActive(false);
}

void ScriptKidRecordList::ValidateNameRecord() {
    KidCell* row = selectedKidCell.get();
    // A confirm with no row picked (or its child gone) has nobody to rename.
    if (!row || !row->data || !input) {
        Log::Warning("ScriptKidRecordList :: ValidateNameRecord :: no child selected");
        DismissRecordPanel();
        return;
    }
    // Confirm keeps a recording not saved yet; the save empties the field, so
    // the name is read first, and an emptied field names the word just saved.
    auto* recorder = recordPanel ? recordPanel->GetComponent<ScriptRecordManager>() : nullptr;
    std::string name = RecordSoundManager::Trim(input->value());
    if (recorder && !recorder->recordedWord().empty()) recorder->SaveSound();
    // If "Lea" was saved before the confirm, the field is empty and savedWord() still gives "Lea".
    if (name.empty() && recorder) name = recorder->savedWord();
    if (name.empty()) {
        // An empty name would become the default child name.
        Log::Warning("ScriptKidRecordList :: ValidateNameRecord :: no name to give, the child keeps the one it has");
        DismissRecordPanel();
        return;
    }
    row->data->Rename(name);
    // The row shows the name as the account kept it (cleaned by its name check).
    const std::string stored = row->data->firstname.value_or("");
    if (row->label) row->label->SetText(stored);
    if (row->input) row->input->SetValue(stored);
    if (row->buttonPlay) row->buttonPlay->SetActive(true);
    DismissRecordPanel();
}

Routine ScriptKidRecordList::FocusCurrentKid() {
    co_await EndOfFrame();
    if (!kidGridView || !selectedKidCell) co_return;
    // The grid moves by the row's own offset, so the selected row sits where the first one does.
    const auto grid = kidGridView->transform()->localPosition();
    const float rowY = selectedKidCell->transform()->localPosition().y;
    // With the grid at y 100 and the row at -240, the grid moves to 340 and the row lands at 340 -
    // 240 = 100, where a row at offset 0 stood before.
    kidGridView->transform()->SetLocalPosition({grid.x, grid.y - rowY, grid.z});
}
