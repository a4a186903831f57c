#pragma once
// Groups the widgets below it: their alpha is multiplied by the panel's,
// they draw in the panel's `depth` order, and with `clipping` on they are
// cut to `clipRange` (centre x, centre y, width, height in the panel's
// pixels, moved by `clipOffset` as a scroll view drags).
#include "platform/core/Component.h"
#include "platform/render/DataCodecs.h"

namespace vl {

class UIPanel : public Component {
public:
    static void Describe(Describer<UIPanel>& d);

    float alpha = 1.f;
    int depth = 0;
    bool clipping = false;
    Vector4 clipRange{0, 0, 400, 300};
    Vector2 clipOffset{0, 0};

    // The alpha of this panel times its parent panels'.
    float finalAlpha() const;
    // The clip rectangle in the panel's local pixels (offset applied).
    Rect ClipRect() const;
    // The nearest panel at or above an object.
    static UIPanel* Find(const GameObject* go);
    void Refresh() {}
};

}  // namespace vl
