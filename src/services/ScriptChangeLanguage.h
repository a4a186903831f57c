#pragma once
// One language check box of the language screen. Checking it changes the
// account's language and refreshes every localised component.
#include "platform/core/Component.h"
#include "platform/device/DeviceLanguage.h"
#include "platform/ui/UIToggle.h"

class ScriptChangeLanguage : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptChangeLanguage>& d);

    vl::SystemLanguage newLanguage = vl::SystemLanguage::English;
    // Set in the scene data; nothing reads it.
    vl::Ref<vl::GameObject> root;

    void Awake() override;
    void OnDestroy() override;
    void ChangeLanguage(bool isChecked);

private:
    vl::Ref<vl::UIToggle> toggle_;
};

// Sends "UpdateLocalization" to every active object (each passes it to all its components).
void BroadcastUpdateLocalization();
