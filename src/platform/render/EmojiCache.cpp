/*
 * Renders a glyph's text to a texture on first request, wraps it in a sprite and hands out that
 * same shared sprite afterwards. Clear drops only the cache's references, so sprites still held
 * elsewhere stay alive.
 */
#include "platform/render/EmojiCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"

namespace vl {
namespace {
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static auto* c = new std::map<std::string, std::shared_ptr<Sprite>>();
    return *c;
}
}  // namespace

std::shared_ptr<Sprite> EmojiCache::Get(const std::string& glyph) {
    if (glyph.empty()) return nullptr;
    auto& cache = Cache();
    auto it = cache.find(glyph);
    if (it != cache.end()) return it->second;
    static std::shared_ptr<Font> emoji = Font::FromFiles({Font::EmojiFile()}, 109);
    TTF_Font* face = emoji->Face(0, 109);
    std::shared_ptr<Sprite> sprite;
    if (face) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(face, glyph.c_str(), SDL_Color{255, 255, 255, 255});
        if (s && s->w > 0 && s->h > 0) {
            auto tex = Texture::FromSurface(s);
            if (tex) {
                float h = static_cast<float>(tex->height());
                // Passing the texture's height as the pixels per unit makes the sprite one unit
                // high: a 150x120 picture becomes 1.25 units wide.
                sprite = Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), h), {0.5f, 0.5f}, h);
                sprite->SetName(glyph);
            }
        } else if (s) {
            SDL_FreeSurface(s);
        }
    }
    if (!sprite) Log::Warning("EmojiCache :: no picture for '" + glyph + "'");
    // Failures are stored as null too, so a missing glyph is rendered and warned about once until
    // Clear.
    cache[glyph] = sprite;
    return sprite;
}

void EmojiCache::Clear() { Cache().clear(); }

}  // namespace vl
