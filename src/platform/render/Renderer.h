#pragma once
// Base of every world drawable component: enabled flag (the component's),
// sorting layer by name or id, sorting order, a material (shared, or the
// renderer's own copy once `material()` is asked for) and world bounds.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace vl {

class Renderer : public Component, public Drawable {
public:
    static void Describe(Describer<Renderer>& d);
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int sortingLayerID() const;
    void SetSortingLayerID(int id);

    // The renderer's own material, made from the shared one on first use.
    std::shared_ptr<Material> material();
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); ownMaterial_ = false; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); ownMaterial_ = true; }
    int renderQueue() const { return material_ ? material_->renderQueue : Material::kDefaultQueue; }

    // World-space box of what it draws.
    virtual Bounds bounds() const;
    bool isVisible() const { return isActiveAndEnabled(); }
    std::uint64_t drawSequence() const { return sequence_; }

    // Enabled renderers of active objects, in creation order.
    static const std::vector<Renderer*>& All();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The colour of the material, with its alpha, times `c`.
    Color Tinted(const Color& c) const;
    // `picture` as the material's "_MaskTex" cuts it (the picture itself without a mask).
    Texture* MaskedBy(Texture* picture);

private:
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
    struct MaskCache {
        std::uint64_t picture = 0, pictureRevision = 0, mask = 0, maskRevision = 0;
        Vector2 scale, offset;
        std::shared_ptr<Texture> result;
    } mask_;
    std::uint64_t sequence_;
};

}  // namespace vl
