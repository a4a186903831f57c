#pragma once
// On "Adjust": stretches a background sprite to its label's size, puts it
// behind the label by two anchors, makes the label its child and gives it a
// collider nudged towards its side, so a word of any length sits on a
// plank that fits it.
#include "interaction/AlignTool.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UILabel.h"

class AdjustBackgroundToText : public vl::Component {
public:
    static void Describe(vl::Describer<AdjustBackgroundToText>& d);

    vl::Ref<vl::UILabel> label;
    vl::Ref<vl::GameObject> background;
    vl::Vector2 backgroundScale{1, 1};
    AlignTool::Anchor backgroundPoint = AlignTool::Anchor::MiddleCenter;
    AlignTool::Anchor textPoint = AlignTool::Anchor::MiddleCenter;
    float colliderOffsetFactor = 2.f;

    void Adjust();
};
