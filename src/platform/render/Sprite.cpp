#include "platform/render/Sprite.h"

namespace vl {

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& path) {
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
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    s->border_ = border;
    return s;
}

Rect Sprite::uv() const {
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace vl
