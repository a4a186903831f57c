/*
 * Builds a fresh Material from a JSON object, handing each value to the codec of its own type. The
 * result reaches the caller only after every member has been read, so a failed read leaves the
 * previous material in place.
 */
#pragma once
// Scene data for a material a component builds a mesh with:
//   "mat": {"color": "#FFFFFFCC", "texture": "Sprites/x", "renderQueue": 3000}
// (every member optional; null for none).
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace vl {

template <> struct FieldCodec<std::shared_ptr<Material>> : FieldCodecCopy<std::shared_ptr<Material>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<Material>& out, FieldContext& ctx) {
        if (j.is_null()) { out = nullptr; return true; }
        if (!j.is_object()) { ctx.Error("expected a material {\"color\": ..., \"texture\": ...}"); return false; }
        auto m = Material::Create();
        for (const auto& [key, value] : j.items()) {
            if (key == "color") {
                Color c;
                if (!FieldCodec<Color>::Read(value, c, ctx)) return false;
                m->SetColor(c);
            } else if (key == "texture") {
                std::shared_ptr<Texture> t;
                if (!FieldCodec<std::shared_ptr<Texture>>::Read(value, t, ctx)) return false;
                m->SetMainTexture(t);
            } else if (key == "renderQueue") {
                // Read straight into the material's field; without this member the queue stays as
                // Material::Create set it.
                if (!FieldCodec<int>::Read(value, m->renderQueue, ctx)) return false;
            } else {
                // One unknown key fails the whole read. Names are case-sensitive, so "Color" ends
                // up here.
                ctx.Error("unknown material member '" + key + "'");
                return false;
            }
        }
        out = m;
        return true;
    }
};

}  // namespace vl
