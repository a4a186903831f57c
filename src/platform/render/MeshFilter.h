#pragma once
// Holds the mesh a MeshRenderer draws. `primitive: "Quad"` in scene data gives a unit quad.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace vl {

class MeshFilter : public Component {
public:
    static void Describe(Describer<MeshFilter>& d);
    std::shared_ptr<Mesh> mesh;
    std::string primitive;
    void Awake() override;
};

}  // namespace vl
