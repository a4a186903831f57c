#pragma once
// How a renderer draws: a colour, a main texture with scale and offset, a
// render queue (lower queues draw first, 3000 for everything by default)
// and any named float, colour or texture property ("_Progress" cuts the
// drawn shape from left to right; "_MaskTex" multiplies its alpha by a mask
// picture placed with its own scale and offset).
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace vl {

class Material {
public:
    static constexpr int kDefaultQueue = 3000;
    static std::shared_ptr<Material> Create() { return std::make_shared<Material>(); }
    // A copy that can change without touching the original (a renderer's own instance).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    int renderQueue = kDefaultQueue;

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }

    bool HasProperty(const std::string& n) const;
    float GetFloat(const std::string& n, float fallback = 0) const;
    void SetFloat(const std::string& n, float v) { floats_[n] = v; }
    // White when never set.
    Color GetColor(const std::string& n) const;
    void SetColor(const std::string& n, const Color& c) { colors_[n] = c; }
    std::shared_ptr<Texture> GetTexture(const std::string& n) const;
    void SetTexture(const std::string& n, std::shared_ptr<Texture> t) { textures_[n].texture = std::move(t); }
    Vector2 GetTextureScale(const std::string& n) const;
    void SetTextureScale(const std::string& n, const Vector2& s) { textures_[n].scale = s; }
    Vector2 GetTextureOffset(const std::string& n) const;
    void SetTextureOffset(const std::string& n, const Vector2& o) { textures_[n].offset = o; }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, TextureSlot> textures_;
};

}  // namespace vl
