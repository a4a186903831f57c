/*
 * Places a grid's children by writing their local positions. Start arranges once and LateUpdate
 * again when repositionNow was set; both go through Reposition, which gathers the children, sorts
 * that list, works out the shift for a centred block and then walks the cells. The sort touches
 * just the gathered list, so the order in the hierarchy stays as it was.
 */
#include "platform/ui/UIGrid.h"

#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace vl {
namespace {
// Name order that reads runs of digits as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t i2 = i, j2 = j;
            while (i2 < a.size() && std::isdigit(static_cast<unsigned char>(a[i2]))) ++i2;
            while (j2 < b.size() && std::isdigit(static_cast<unsigned char>(b[j2]))) ++j2;
            // Eighteen digits always fit an unsigned long long, so a long run of digits cannot
            // make stoull throw.
            unsigned long long x = std::stoull(a.substr(i, std::min<size_t>(i2 - i, 18)));
            unsigned long long y = std::stoull(b.substr(j, std::min<size_t>(j2 - j, 18)));
            if (x != y) return x < y;
            i = i2;
            j = j2;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name has run out, so the one with less left comes first: "2_a" before "2_ab". "02" and
    // "2" tie, and the stable sort leaves them in child order.
    return a.size() - i < b.size() - j;
}
}  // namespace

VL_COMPONENT(UIGrid)

void UIGrid::Describe(Describer<UIGrid>& d) {
    d.field("arrangement", &UIGrid::arrangement);
    d.field("cellWidth", &UIGrid::cellWidth);
    d.field("cellHeight", &UIGrid::cellHeight);
    d.field("maxPerLine", &UIGrid::maxPerLine);
    d.field("sorting", &UIGrid::sorting);
    d.field("hideInactive", &UIGrid::hideInactive);
    d.field("centered", &UIGrid::centered);
    d.field("repositionNow", &UIGrid::repositionNow);
    d.message("Reposition", &UIGrid::Reposition);
}

void UIGrid::Start() { Reposition(); }

void UIGrid::LateUpdate() {
    if (!repositionNow) return;
    repositionNow = false;
    Reposition();
}

void UIGrid::Reposition() {
    std::vector<Transform*> kids;
    for (Transform* t : transform()->children())
        if (t->gameObject()->alive() && (!hideInactive || t->gameObject()->activeSelf())) kids.push_back(t);
    if (sorting == UIGridSorting::Alphabetic)
        std::stable_sort(kids.begin(), kids.end(), [](Transform* a, Transform* b) { return a->name() < b->name(); });
    else if (sorting == UIGridSorting::Numeric)
        std::stable_sort(kids.begin(), kids.end(), [](Transform* a, Transform* b) { return NaturalLess(a->name(), b->name()); });
    Vector3 origin(0, 0, 0);
    // An empty grid must not get here: perLine would be 0 and the division below would fail.
    if (centered && !kids.empty()) {
        int count = static_cast<int>(kids.size());
        int perLine = maxPerLine > 0 ? std::min(count, maxPerLine) : count;
        int lines = (count + perLine - 1) / perLine;
        bool rows = arrangement == UIGridArrangement::Horizontal;
        // The shift is half the distance between the first and last cell centres. Five children,
        // three per row, cells of 200: 2 lines, so the origin is (-200, 100).
        origin = Vector3(-cellWidth * static_cast<float>((rows ? perLine : lines) - 1) / 2,
                         cellHeight * static_cast<float>((rows ? lines : perLine) - 1) / 2, 0);
    }
    int x = 0, y = 0;
    for (Transform* t : kids) {
        float z = t->localPosition().z;
        Vector3 p = arrangement == UIGridArrangement::Horizontal ? Vector3(cellWidth * x, -cellHeight * y, z)
                                                                 : Vector3(cellWidth * y, -cellHeight * x, z);
        t->SetLocalPosition(p + origin);
        // The increment has to stay first in the test, since x must advance even when maxPerLine
        // is 0 and the line never wraps.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
}

}  // namespace vl
