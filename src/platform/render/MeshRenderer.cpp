/*
 * Draws the sibling MeshFilter's mesh through the shared material. Awake supplies a material built
 * from the scene fields if none is set; Draw then merges mesh data and material into render
 * vertices each time, so edits to either show at the next draw.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderContext.h"

namespace vl {

VL_COMPONENT(MeshRenderer)

void MeshRenderer::Describe(Describer<MeshRenderer>& d) {
    d.base<Renderer>();
    d.field("texture", &MeshRenderer::texture_);
    d.field("color", &MeshRenderer::color_);
    d.field("renderQueue", &MeshRenderer::renderQueue_);
}

void MeshRenderer::Awake() {
    // A material already set wins: the texture, colour and queue fields are then ignored.
    if (sharedMaterial()) return;
    auto m = Material::Create();
    m->SetMainTexture(texture_);
    m->SetColor(color_);
    m->renderQueue = renderQueue_;
    SetSharedMaterial(m);
}

Bounds MeshRenderer::bounds() const {
    auto* f = GetComponent<MeshFilter>();
    if (!f || !f->mesh || f->mesh->vertices.empty()) return Renderer::bounds();
    Matrix4x4 m = transform()->localToWorldMatrix();
    // Each vertex is transformed before it is enclosed, so the world box stays tight under
    // rotation. Starting from the first vertex keeps the world origin out of it.
    Bounds b(m.MultiplyPoint(f->mesh->vertices[0]), {});
    for (const auto& v : f->mesh->vertices) b.Encapsulate(m.MultiplyPoint(v));
    return b;
}

void MeshRenderer::Draw(RenderContext& ctx) {
    auto* f = GetComponent<MeshFilter>();
    if (!f || !f->mesh) return;
    const Mesh& mesh = *f->mesh;
    if (mesh.vertices.empty()) return;
    if (!mesh.IsValid()) {
        Log::Warning("MeshRenderer :: the mesh of " + gameObject()->name() + " has bad triangles; nothing is drawn");
        return;
    }
    const auto& mat = sharedMaterial();
    Color c = mat ? mat->color() : Color::white();
    if (c.a <= 0) return;
    Vector2 scale = mat ? mat->mainTextureScale() : Vector2{1, 1};
    Vector2 offset = mat ? mat->mainTextureOffset() : Vector2{0, 0};
    std::vector<RenderVertex> v(mesh.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) {
        Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        // Missing vertex colours count as white, leaving the material's tint alone. Texture
        // coordinates are scaled, then shifted: 1 with scale 0.5 and offset 0.25 gives 0.75.
        v[i] = {mesh.vertices[i], (i < mesh.colors.size() ? mesh.colors[i] : Color::white()) * c,
                {uv.x * scale.x + offset.x, uv.y * scale.y + offset.y}};
    }
    Texture* tex = MaskedBy(mat && mat->mainTexture() ? mat->mainTexture().get() : nullptr);
    ctx.DrawTriangles(tex, transform()->localToWorldMatrix(), v, mesh.triangles);
}

}  // namespace vl
