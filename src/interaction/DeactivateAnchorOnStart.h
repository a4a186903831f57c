#pragma once
// Switches off a list of widget anchors when it starts, so what they placed stays put.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UIAnchor.h"

class DeactivateAnchorOnStart : public vl::Component {
public:
    static void Describe(vl::Describer<DeactivateAnchorOnStart>& d);
    std::vector<vl::Ref<vl::UIAnchor>> Anchors;
    void Start() override;
};
