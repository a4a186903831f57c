#pragma once
// Places a widget inside its parent widget's rectangle at one of nine
// pivots, with a padding, measured in the space of `mRoot`.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/DataCodecs.h"

class AlignToParent : public vl::Component {
public:
    enum class Pivot : int { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
    static void Describe(vl::Describer<AlignToParent>& d);

    vl::Ref<vl::GameObject> mRoot;
    vl::Ref<vl::GameObject> mParent;
    Pivot mPivot = Pivot::Center;
    vl::Vector2 mPadding{0, 0};

    void Start() override;
};

VL_ENUM_NAMES(AlignToParent::Pivot, {"TopLeft", AlignToParent::Pivot::TopLeft}, {"Top", AlignToParent::Pivot::Top},
              {"TopRight", AlignToParent::Pivot::TopRight}, {"Left", AlignToParent::Pivot::Left},
              {"Center", AlignToParent::Pivot::Center}, {"Right", AlignToParent::Pivot::Right},
              {"BottomLeft", AlignToParent::Pivot::BottomLeft}, {"Bottom", AlignToParent::Pivot::Bottom},
              {"BottomRight", AlignToParent::Pivot::BottomRight})
