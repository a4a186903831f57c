/*
 * Looks up the renderer on its own object and writes the sorting layer name and order to it; an
 * object without a renderer is left alone.
 */
#include "interaction/SetFrontLayer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

using namespace vl;

void SetFrontLayer::Describe(Describer<SetFrontLayer>& d) {
    d.field("onFrontLayer", &SetFrontLayer::onFrontLayer);
    d.field("sortingOrder", &SetFrontLayer::sortingOrder);
}
VL_COMPONENT(SetFrontLayer)

void SetFrontLayer::Set(bool pOnFrontLayer, int pSortingOrder) {
    auto* r = GetComponent<Renderer>();
    if (!r) return;
    // False leaves the current layer as it is.
    if (pOnFrontLayer) r->sortingLayerName = kFrontLayer;
    r->sortingOrder = pSortingOrder;
}
