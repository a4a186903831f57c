#pragma once
// A value from 0 to 1 on a bar drawn by a renderer whose material cuts it at
// "_Progress", with an optional percentage in a text mesh. Reached directly
// or by the message "SetProgress" with a float.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ScriptProgressBar : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptProgressBar>& d);

    float progress = 0.f;
    vl::Ref<vl::GameObject> progressBar;
    vl::Ref<vl::GameObject> progressText;

    // The bar is clamped to 0..1; the text shows the value as it is (150%, -20%).
    void SetProgress(float newValue);
};
