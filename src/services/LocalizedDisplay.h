#pragma once
// The localisers whose display only takes a text: the key is the display's
// scene text, read when the component is created.
#include "platform/core/Transform.h"
#include "services/LocalizedString.h"

template <class Display>
class LocalizedDisplay : public LocalizedString {
public:
    vl::Ref<Display> label;

    void Awake() override { Translate(); }
    void Translate() {
        if (!label) label = GetComponent<Display>();
        if (label) key = label->text;
    }
    std::string UpdateLocalization() override {
        if (!label) {
            WarnNoDisplay();
            return "";
        }
        std::string text = LocalizedString::UpdateLocalization();
        label->text = text;
        return text;
    }
    void TranslateUpdate() {
        Translate();
        UpdateLocalization();
    }
};
