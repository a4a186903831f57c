#pragma once
// The scrolling lists of cells that follow the screen's shape (the child
// list, the parents' words list): their cells grow, their clip shortens and
// their container slides as the screen goes from 4:3 to wide. Each list
// keeps the same described fields; these read them.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIPanel.h"

template <class List>
void FitListToScreen(List& list) {
    namespace Mathf = vl::Mathf;
    const float aspect = list.aspectOverride > 0
                             ? list.aspectOverride
                             : static_cast<float>(vl::Screen::width()) / static_cast<float>(std::max(1, vl::Screen::height()));
    const float t = (std::clamp(aspect, list.minRatio, list.maxRatio) - list.minRatio) / (list.maxRatio - list.minRatio);
    const float scale = Mathf::LerpUnclamped(list.minCellScale, list.maxCellScale, t);
    if (list.grid) list.grid->transform()->SetLocalScale({scale, scale, scale});
    if (list.panel) list.panel->clipRange.w = Mathf::LerpUnclamped(list.minGridHeight, list.maxGridHeight, t);
    if (list.kidList) {
        // Only x follows the screen's shape: the container keeps its own height and depth.
        const vl::Vector3 local = list.kidList->transform()->localPosition();
        list.kidList->transform()->SetLocalPosition(
            {Mathf::LerpUnclamped(list.minCellPosX, list.maxCellPosX, t), local.y, local.z});
    }
}

// Where the panel stands at start, for ResetListPanel.
template <class List>
void RememberListPanel(List& list) {
    if (!list.panel) return;
    list.panelOriginPosition = list.panel->transform()->localPosition();
    list.panelOriginClip = list.panel->clipRange;
}

// Back to the first row: the panel where it stood at start, unscrolled.
template <class List>
void ResetListPanel(List& list) {
    if (!list.panel) return;
    list.panel->transform()->SetLocalPosition(list.panelOriginPosition);
    list.panel->clipRange = list.panelOriginClip;
    list.panel->clipOffset = {};
}
