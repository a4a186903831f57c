/*
 * Disables the listed anchor components once, in Start, without deactivating their objects; empty
 * entries are skipped.
 */
#include "interaction/DeactivateAnchorOnStart.h"

using namespace vl;

void DeactivateAnchorOnStart::Describe(Describer<DeactivateAnchorOnStart>& d) {
    d.field("Anchors", &DeactivateAnchorOnStart::Anchors);
}
VL_COMPONENT(DeactivateAnchorOnStart)

void DeactivateAnchorOnStart::Start() {
    for (auto& a : Anchors)
        if (a) a->SetEnabled(false);
}
