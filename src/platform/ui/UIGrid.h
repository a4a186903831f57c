#pragma once
// Lays its children out in cells `cellWidth` × `cellHeight` virtual pixels,
// along rows (Horizontal) or columns (Vertical), `maxPerLine` per line
// (0: one line), in child order or sorted by name (Numeric sorts
// "2_ai" before "10_ette"). Hidden children take no cell unless
// `hideInactive` is off. The first cell sits on the grid's own position, or,
// with `centered`, the block of cells is centred on it. It arranges at start
// and whenever asked.
#include "platform/core/Component.h"
#include "platform/render/DataCodecs.h"

namespace vl {

enum class UIGridArrangement { Horizontal = 0, Vertical };
enum class UIGridSorting { None = 0, Alphabetic, Numeric };

}  // namespace vl

VL_ENUM_NAMES(vl::UIGridArrangement, {"horizontal", vl::UIGridArrangement::Horizontal}, {"vertical", vl::UIGridArrangement::Vertical})
VL_ENUM_NAMES(vl::UIGridSorting, {"none", vl::UIGridSorting::None}, {"alphabetic", vl::UIGridSorting::Alphabetic},
              {"numeric", vl::UIGridSorting::Numeric})

namespace vl {

class UIGrid : public Component {
public:
    static void Describe(Describer<UIGrid>& d);

    UIGridArrangement arrangement = UIGridArrangement::Horizontal;
    float cellWidth = 200.f;
    float cellHeight = 200.f;
    int maxPerLine = 0;
    UIGridSorting sorting = UIGridSorting::None;
    bool hideInactive = true;
    bool centered = false;
    // Set to arrange at the end of this frame.
    bool repositionNow = false;

    void Reposition();
    void Start() override;
    void LateUpdate() override;
    bool HasFrameWork() const override { return false; }
};

}  // namespace vl
