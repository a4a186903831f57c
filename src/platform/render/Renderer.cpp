/*
 * Keeps the enabled renderers in a shared list ordered by a creation number, and derives each
 * one's own material and masked picture only when asked.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/LiveList.h"
#include "platform/render/SortingLayer.h"

namespace vl {
namespace {
std::uint64_t gSequence = 0;
}  // namespace

// Numbers start at 1 and keep rising, so a later renderer draws over an earlier one when all else
// is equal.
std::uint64_t NextDrawSequence() { return ++gSequence; }

VL_COMPONENT(Renderer)

void Renderer::Describe(Describer<Renderer>& d) {
    d.field("sortingLayerName", &Renderer::sortingLayerName);
    d.field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::Renderer() : sequence_(NextDrawSequence()) {}

// Removing here as well keeps a dead pointer out of the list if the object goes without being
// disabled.
Renderer::~Renderer() { LiveList<Renderer>::Remove(this); }

int Renderer::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName); }
void Renderer::SetSortingLayerID(int id) { sortingLayerName = SortingLayer::IDToName(id); }

// Creates a material when there is none, clones a shared one, and returns an owned one unchanged,
// so edits through the result leave the shared material alone.
std::shared_ptr<Material> Renderer::material() {
    if (!material_) material_ = Material::Create();
    else if (!ownMaterial_) material_ = material_->Clone();
    ownMaterial_ = true;
    return material_;
}

Bounds Renderer::bounds() const { return Bounds(transform()->position(), {}); }

const std::vector<Renderer*>& Renderer::All() { return LiveList<Renderer>::Items(); }

void Renderer::OnEnable() {
    // Sorted insertion returns a re-enabled renderer to its creation place instead of the end.
    LiveList<Renderer>::AddSorted(this, [](const Renderer* a, const Renderer* b) { return a->sequence_ < b->sequence_; });
}

void Renderer::OnDisable() { LiveList<Renderer>::Remove(this); }

void Renderer::OnDestroy() { OnDisable(); }

Texture* Renderer::MaskedBy(Texture* picture) {
    if (!picture || !material_) return picture;
    auto mask = material_->GetTexture("_MaskTex");
    if (!mask) return picture;
    Vector2 scale = material_->GetTextureScale("_MaskTex"), offset = material_->GetTextureOffset("_MaskTex");
    MaskCache& c = mask_;
    // Rebuilds only when an id, a revision, the scale or the offset differs. The cache owns the
    // result, so the returned pointer may not outlive the next rebuild.
    if (!c.result || c.picture != picture->id() || c.pictureRevision != picture->revision() || c.mask != mask->id() ||
        c.maskRevision != mask->revision() || !(c.scale == scale) || !(c.offset == offset)) {
        c = {picture->id(), picture->revision(), mask->id(), mask->revision(), scale, offset,
             Texture::Masked(*picture, *mask, scale, offset)};
    }
    return c.result.get();
}

Color Renderer::Tinted(const Color& c) const { return material_ ? material_->color() * c : c; }

}  // namespace vl
