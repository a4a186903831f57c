#include "interaction/DynTextBackGround.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UILabel.h"

using namespace vl;

void DynTextBackGround::Describe(Describer<DynTextBackGround>& d) {
    d.field("mat", &DynTextBackGround::mat);
    d.field("scaleFactor", &DynTextBackGround::scaleFactor);
}
VL_COMPONENT(DynTextBackGround)

std::shared_ptr<Mesh> DynTextBackGround::BuildQuad(float a, float b, const Vector2& pivot) {
    auto mesh = std::make_shared<Mesh>();
    // The pivot is the object's origin, so the quad starts left of and below it.
    Vector3 o{-pivot.x * a, -pivot.y * b, 0};
    mesh->vertices = {o, o + Vector3{a, 0, 0}, o + Vector3{a, b, 0}, o + Vector3{0, b, 0}};
    mesh->triangles = {2, 1, 0, 0, 3, 2};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void DynTextBackGround::Start() {
    auto* widget = GetComponent<UIWidget>();
    if (!widget) {
        Log::Warning("DynTextBackGround :: " + name() + " has no widget to sit behind");
        return;
    }
    // A label takes its text's size at its first layout, which may not have run yet.
    if (auto* label = dynamic_cast<UILabel*>(widget)) label->UpdateLayout();
    // The drawn size in the object's own units, where the mesh lives.
    Vector3 size = widget->bounds().size;
    Vector3 scale = transform()->lossyScale();
    if (scale.x == 0 || scale.y == 0) return;
    float a = size.x / scale.x * scaleFactor.x, b = size.y / scale.y * scaleFactor.y;
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
    filter->mesh = BuildQuad(a, b, widget->pivot);
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<MeshRenderer>();
    if (mat) renderer->SetSharedMaterial(mat);
}
