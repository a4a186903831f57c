/*
 * Keeps a validate button hidden while the selected item is the first one of a popup list. Start
 * and LateUpdate reset the selection, and selection and click events then decide the button's
 * visibility.
 */
#include "onboarding/ManageChooseKid.h"

using namespace vl;

void ManageChooseKid::Describe(Describer<ManageChooseKid>& d) {
    d.field("validateButton", &ManageChooseKid::validateButton);
    d.field("ItemsList", &ManageChooseKid::ItemsList);
    d.message("OnPopupSelection", &ManageChooseKid::OnPopupSelection);
    d.message("OnClick", &ManageChooseKid::OnClick);
    d.message("ValidateButton", &ManageChooseKid::ValidateButton);
}
VL_COMPONENT(ManageChooseKid)

std::string ManageChooseKid::FirstItem() const {
    // A missing or empty list falls back to the placeholder, so the comparisons always have a
    // value.
    return ItemsList && !ItemsList->items.empty() ? ItemsList->items.front() : std::string(PLACEHOLDER);
}

void ManageChooseKid::Start() {
    if (ItemsList) {
        // The selection change is bound in the scene data; a click only reaches code.
        Ref<ManageChooseKid> self(this);
        ItemsList->onClick.Add([self] {
            if (self) self->OnClick();
        });
    }
    ValidateButton();
    tries = 0;
}

void ManageChooseKid::ValidateButton() {
    if (validateButton) validateButton->SetActive(false);
    itemSelected = FirstItem();
}

void ManageChooseKid::OnPopupSelection(const std::string& selectedItem) {
    if (validateButton) validateButton->SetActive(selectedItem != FirstItem());
    itemSelected = selectedItem;
}

void ManageChooseKid::OnClick() {
    if (!validateButton) return;
    // Hidden while the list is open; the next line then overrules this for the first item.
    validateButton->SetActive(ItemsList && !ItemsList->isOpen());
    if (itemSelected == FirstItem()) validateButton->SetActive(false);
}

void ManageChooseKid::LateUpdate() {
    // Tries 0 and 1 pass and 2 stops, which makes two refreshes at most after Start.
    if (tries > 1 || itemSelected != FirstItem() || !ItemsList) return;
    GameObject* list = ItemsList->gameObject();
    list->SetActive(false);
    list->SetActive(true);
    ValidateButton();
    ++tries;
}
