/*
 * Registers the text-mesh localiser, whose label handling is inherited from LocalizedDisplay.
 */
#include "services/LocalizedTextMesh.h"

using namespace vl;

void LocalizedTextMesh::Describe(Describer<LocalizedTextMesh>& d) {
    d.base<LocalizedString>();
    d.field("label", &LocalizedTextMesh::label);
}
VL_COMPONENT(LocalizedTextMesh)
