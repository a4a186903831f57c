/*
 * Copies its two numbers to the object's renderer once, in Start, so later changes of the fields
 * have no effect; without a renderer nothing happens.
 */
#include "interaction/BringTextToFront.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

using namespace vl;

void BringTextToFront::Describe(Describer<BringTextToFront>& d) {
    d.field("layer", &BringTextToFront::layer);
    d.field("SortingLayerID", &BringTextToFront::SortingLayerID);
}
VL_COMPONENT(BringTextToFront)

void BringTextToFront::Start() {
    auto* r = GetComponent<Renderer>();
    if (!r) return;
    r->sortingOrder = layer;
    r->SetSortingLayerID(SortingLayerID);
}
