/*
 * Ensures a mesh exists after Awake: one assigned earlier wins over the named primitive, and an
 * empty mesh stands in when neither gives one.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/Log.h"

namespace vl {

VL_COMPONENT(MeshFilter)

void MeshFilter::Describe(Describer<MeshFilter>& d) { d.field("primitive", &MeshFilter::primitive); }

void MeshFilter::Awake() {
    if (mesh) return;
    if (primitive == "Quad" || primitive == "quad") mesh = Mesh::Quad();
    else if (!primitive.empty()) Log::Warning("MeshFilter :: unknown primitive '" + primitive + "'");
    if (!mesh) mesh = std::make_shared<Mesh>();
}

}  // namespace vl
