/*
 * Turns a JSON sheet description and its picture into a list of named sprites that share one
 * texture. Loading checks the document, finds the picture, then builds one sprite for each valid
 * frame in file order. A document without an atlas object, or an atlas without a picture, gives
 * null, while a bad frame is logged and skipped so the rest of the sheet still loads.
 */
#include "platform/render/SpriteAtlas.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace vl {

const std::initializer_list<const char*>& SpriteAtlas::Extensions() {
    static const std::initializer_list<const char*> exts = {"json"};
    return exts;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Frames keep the file's order: "every sprite of the sheet" lists them so.
    auto doc = nlohmann::ordered_json::parse(in, nullptr, false);
    // Parsing runs with exceptions off, so an unreadable file or broken JSON arrives here as a
    // discarded value.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("atlas") || !doc["atlas"].is_object()) return nullptr;
    const auto& a = doc["atlas"];
    std::shared_ptr<Texture> tex;
    if (a.contains("texture") && a["texture"].is_string()) {
        tex = Resources::Load<Texture>(a["texture"].get<std::string>());
    } else {
        // For "Sheet.json" this tries Sheet.png, Sheet.jpg, then Sheet.jpeg. The first that exists
        // ends the search, even if it then fails to decode.
        for (const char* ext : Texture::Extensions()) {
            std::filesystem::path p(path);
            p.replace_extension(ext);
            std::error_code ec;
            if (std::filesystem::exists(p, ec)) { tex = Texture::LoadFile(p.string()); break; }
        }
    }
    if (!tex) {
        Log::Error("SpriteAtlas :: no picture for " + path);
        return nullptr;
    }
    float ppu = a.value("pixelsPerUnit", 100.f);
    auto atlas = std::make_shared<SpriteAtlas>();
    // A sheet without frames is still valid: the caller gets an empty atlas, not null.
    if (!a.contains("frames") || !a["frames"].is_object()) return atlas;
    auto floats = [](const nlohmann::ordered_json& j, float* out, size_t n) {
        if (!j.is_array() || j.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].template get<float>();
        }
        return true;
    };
    for (auto it = a["frames"].begin(); it != a["frames"].end(); ++it) {
        const auto& f = *it;
        float r[4], pv[2] = {0.5f, 0.5f}, b[4] = {0, 0, 0, 0};
        // An object without "rect" falls back to itself, fails the array check below and is logged
        // like any other malformed frame.
        const auto& rj = f.is_object() && f.contains("rect") ? f["rect"] : f;
        if (!floats(rj, r, 4)) {
            Log::Error("SpriteAtlas :: " + path + ": frame '" + it.key() + "' needs [x, y, w, h]");
            continue;
        }
        if (f.is_object()) {
            if (f.contains("pivot")) floats(f["pivot"], pv, 2);
            if (f.contains("border")) floats(f["border"], b, 4);
        }
        // Top-left rows in the file, bottom-left in memory.
        Rect rect(r[0], static_cast<float>(tex->height()) - r[1] - r[3], r[2], r[3]);
        // In a picture 256 pixels high, [10, 20, 32, 40] now has y = 256 - 20 - 40 = 196.
        auto s = Sprite::Create(tex, rect, {pv[0], pv[1]}, ppu, {b[0], b[1], b[2], b[3]});
        s->SetName(it.key());
        atlas->sprites_.push_back(std::move(s));
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromSprites(std::vector<std::shared_ptr<Sprite>> sprites) {
    auto a = std::make_shared<SpriteAtlas>();
    a->sprites_ = std::move(sprites);
    return a;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    // When two sprites share a name, the earlier one wins.
    for (const auto& s : sprites_)
        if (s->name() == name) return s;
    return nullptr;
}

}  // namespace vl
