/*
 * Builds sprites from image files or from small JSON descriptions naming an emoji, and both ways
 * end in Create, which guarantees a texture and a positive scale.
 */
#include "platform/render/Sprite.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/render/EmojiCache.h"

namespace vl {

const std::initializer_list<const char*>& Sprite::Extensions() {
    // Static storage keeps the list's backing array alive for callers holding the reference.
    static const std::initializer_list<const char*> exts = {"png", "jpg", "jpeg", "sprite"};
    return exts;
}

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the unsigned subtraction would wrap for a shorter
    // string.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::shared_ptr<Sprite> LoadDescribed(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable or malformed file yields a non-object here, so it ends in the same error as a
    // missing key.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("emoji") || !doc["emoji"].is_string()) {
        Log::Error("Sprite :: " + path + ": a described sprite needs \"emoji\"");
        return nullptr;
    }
    const std::string glyph = doc["emoji"].get<std::string>();
    auto drawn = EmojiCache::Get(glyph);
    if (!drawn) {
        Log::Error("Sprite :: " + path + ": no glyph for " + glyph);
        return nullptr;
    }
    // A sprite of its own: the cache's one is shared by every user of the glyph.
    return Sprite::Create(drawn->texture(), drawn->rect(), drawn->pivot(), drawn->pixelsPerUnit(), drawn->border());
}

}  // namespace

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& path) {
    if (EndsWith(path, ".sprite")) return LoadDescribed(path);
    auto tex = Texture::LoadFile(path);
    if (!tex) return nullptr;
    return Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Zero or negative values fall back to 100, keeping later divisions by the scale valid.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    s->border_ = border;
    return s;
}

Rect Sprite::uv() const {
    // Turns texture pixels into fractions: in a 256 wide texture, x 64 and width 128 become 0.25
    // and 0.5. Needs the texture that Create sets.
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace vl
