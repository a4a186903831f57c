#pragma once
// Lays a mask picture over every material under its object and keeps it
// following, and scaled with, a handle object.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

class ScreenSpacePosHandler : public vl::Component {
public:
    static void Describe(vl::Describer<ScreenSpacePosHandler>& d);
    static inline const char* kMask = "_MaskTex";

    vl::Ref<vl::Transform> handlerTransform;
    std::shared_ptr<vl::Texture> maskTex;

    void Start() override;
    void Update() override;

private:
    std::vector<std::shared_ptr<vl::Material>> materials_;
};
