/*
 * Read side of a material's named properties, held in separate maps for floats, colours and
 * texture slots. Lookups use find, so asking for an unset name yields a default and never adds an
 * entry.
 */
#include "platform/render/Material.h"

namespace vl {

// Setting just a texture's scale or offset also creates its slot, so this can be true while
// GetTexture returns null.
bool Material::HasProperty(const std::string& n) const {
    return floats_.count(n) || colors_.count(n) || textures_.count(n);
}

float Material::GetFloat(const std::string& n, float fallback) const {
    auto it = floats_.find(n);
    return it == floats_.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& n) const {
    auto it = colors_.find(n);
    return it == colors_.end() ? Color::white() : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? nullptr : it->second.texture;
}

Vector2 Material::GetTextureScale(const std::string& n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? Vector2{1, 1} : it->second.scale;
}

Vector2 Material::GetTextureOffset(const std::string& n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? Vector2{0, 0} : it->second.offset;
}

}  // namespace vl
