#pragma once
// Builds a quad behind a label, sized from the label's drawn rectangle
// (× `scaleFactor`), drawn with `mat`.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialField.h"
#include "platform/render/Mesh.h"

class DynTextBackGround : public vl::Component {
public:
    static void Describe(vl::Describer<DynTextBackGround>& d);

    std::shared_ptr<vl::Material> mat;
    vl::Vector2 scaleFactor{1, 1};

    void Start() override;
    // The quad for a rectangle of a × b local units whose pivot sits at `pivot` (0..1).
    static std::shared_ptr<vl::Mesh> BuildQuad(float a, float b, const vl::Vector2& pivot);
};
