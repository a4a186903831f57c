#pragma once
// Beside the child-choice popup of the login scene: its validate button
// shows only once a real child (not the placeholder, the first item) is
// picked. While the placeholder is selected the list is hidden and shown
// again in its first two frames, so it lays its items out afresh.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIPopupList.h"

class ManageChooseKid : public vl::Component {
public:
    static void Describe(vl::Describer<ManageChooseKid>& d);
    static constexpr const char* PLACEHOLDER = "login.choose.child";

    vl::Ref<vl::GameObject> validateButton;
    vl::Ref<vl::UIPopupList> ItemsList;
    std::string itemSelected;
    int tries = 0;

    void Start() override;
    void LateUpdate() override;
    void OnPopupSelection(const std::string& selectedItem);
    void OnClick();
    void ValidateButton();

private:
    std::string FirstItem() const;
};
