/*
 * Binds one child record to its row's widgets and hands the parent's edits back to that record.
 * UpdateData fills the row, and SetCurrent switches it between tappable as a whole and open for
 * typing and playing. A tap climbs the hierarchy as a SelectKid message carrying the row itself,
 * so the selection is kept outside the row and comes back through UpdateStatusLabel. Renames and
 * pictures are written to the shared record.
 */
#include "onboarding/KidCell.h"

#include "learner/AccountManager.h"
#include "onboarding/ScriptImagePicker.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "services/ConstantPath.h"
#include "services/TextureLoader.h"

using namespace vl;

void KidCell::Describe(Describer<KidCell>& d) {
    d.field("label", &KidCell::label);
    d.field("statusLabel", &KidCell::statusLabel);
    d.field("image", &KidCell::image);
    d.field("input", &KidCell::input);
    d.field("buttonPlay", &KidCell::buttonPlay);
    d.field("backgroundSelected", &KidCell::backgroundSelected);
    d.field("inputBackground", &KidCell::inputBackground);
    d.field("inputCollider", &KidCell::inputCollider);
    d.field("photo", &KidCell::photo);
    d.message("Selection", &KidCell::Selection);
    d.message("Play", &KidCell::Play);
    d.message("RenameKid", &KidCell::RenameKid);
}
VL_COMPONENT(KidCell)

void KidCell::Start() {
    if (!input) input = gameObject()->GetComponentInChildren<UIInput>(true);
    if (!imagePicker) imagePicker = GetComponent<ScriptImagePicker>();
    // The flag keeps a repeated Start from adding a second handler to the picker. The handler
    // tests its Ref, so an image that arrives after the row is gone is dropped.
    if (imagePicker && !subscribed_) {
        subscribed_ = true;
        Ref<KidCell> self(this);
        imagePicker->onImageFetched.Add([self](std::shared_ptr<Texture> t, const std::string& path) {
            if (self) self->UpdatePicture(std::move(t), path);
        });
    }
}

void KidCell::LateUpdate() {
    if (inputBackground && input) {
        const bool focus = input->isSelected();
        if (inputBackground->activeSelf() != focus) inputBackground->SetActive(focus);
    }
}

void KidCell::UpdateData(KidDataPtr kid) {
    data = std::move(kid);
    // A null record leaves the widgets as they were; from then on renaming, playing and picture
    // changes do nothing.
    if (!data) return;
    if (image && (data->pictureUrl || data->pictureName))
        image->LoadImage(data->pictureUrl.value_or(""), data->pictureName.value_or(""), ConstantPath::PATH_USER_IMAGE());
    if (label) label->SetText(data->firstname.value_or(""));
    if (input) input->SetValue(data->firstname.value_or(""));
}

// Two separate states meet here: `current` says whether the row is selected, while the marker
// shows whether its child is the account's current one. A child with a valid id is matched by id,
// any other by first name.
void KidCell::UpdateStatusLabel(bool current) {
    KidDataPtr now = AccountManager::Shared().CurrentKid();
    bool isCurrent = false;
    if (data && now) {
        if (KidData::hasValidID(data)) isCurrent = now->id == data->id;
        else isCurrent = now->firstname == data->firstname;
    }
    if (statusLabel) statusLabel->SetActive(isCurrent);
    SetCurrent(current);
}

void KidCell::SetCurrent(bool state) {
    if (buttonPlay) buttonPlay->SetActive(state);
    // Only the selected row takes a new name, and it no longer answers a tap as a whole.
    if (auto* touch = GetComponent<UIButton>()) touch->SetEnabled(!state);
    if (inputCollider) inputCollider->SetActive(state);
    if (backgroundSelected) backgroundSelected->SetActive(state);
}

void KidCell::EnableInputMode() {
    if (inputCollider) inputCollider->SetActive(true);
    if (input) {
        // A new child's placeholder name is typed over, not after (an empty name keeps it).
        input->SetValue("");
        input->SetFocus(true);
    }
}

void KidCell::Selection() { gameObject()->SendMessageUpwards("SelectKid", Value(static_cast<Component*>(this))); }

void KidCell::Play() {
    // The typed name is stored before the child becomes current.
    RenameKid();
    if (data) AccountManager::Shared().SetCurrentKid(data);
}

void KidCell::RenameKid() {
    if (!data) return;
    // The label shows the text Rename returns at once; ShowStoredName replaces it at the end of
    // the frame with the name the record then holds.
    const std::string typed = data->Rename(input ? input->value() : std::string(), 0);
    if (label) label->SetText(typed);
    StartRoutine(ShowStoredName(), "ShowStoredName");
}

Routine KidCell::ShowStoredName() {
    co_await EndOfFrame();
    if (label && data) label->SetText(data->firstname.value_or(""));
}

void KidCell::UpdatePicture(std::shared_ptr<Texture> texture, const std::string& pathfile) {
    if (!data) return;
    std::optional<std::string> png;
    // Without a texture, ChangePicture receives no PNG at all, and the shown photo changes only if
    // it returns true.
    if (texture) png = texture->EncodeToPNG();
    if (data->ChangePicture(png, pathfile) && photo) photo->mainTexture = texture;
}
