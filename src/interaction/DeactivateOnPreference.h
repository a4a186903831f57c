#pragma once
// Hides its object when created unless the preferences store holds
// `valueActivate` under `keyActivate`; with `deleteKey` the key is then
// removed, so the choice holds for one scene load.
#include <string>

#include "platform/core/Component.h"

class DeactivateOnPreference : public vl::Component {
public:
    static void Describe(vl::Describer<DeactivateOnPreference>& d);

    std::string keyActivate;
    std::string valueActivate;
    bool deleteKey = false;

    void Awake() override;
};
