#pragma once
// Draws the MeshFilter's mesh with the material: its colour, and its main
// texture placed by the texture scale and offset.
#include "platform/render/Renderer.h"

namespace vl {

class MeshRenderer : public Renderer {
public:
    static void Describe(Describer<MeshRenderer>& d);
    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;
    void Awake() override;

private:
    // Scene data: the material's main texture and colour.
    std::shared_ptr<Texture> texture_;
    Color color_ = Color::white();
    int renderQueue_ = Material::kDefaultQueue;
};

}  // namespace vl
