#pragma once
// Base of drawn widgets: a rectangle `width` × `height` virtual pixels
// around the object, placed by `pivot` (0..1 from the bottom-left), a
// colour whose alpha multiplies with the panels' alpha, and a `depth` that
// orders widgets of one panel. A widget catches touches when
// `raycastTarget` is set or when its object has something that answers the
// pointer messages (a button, a toggle, a field, a game component).
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace vl {

class Camera;
class UIPanel;
class UIRoot;
class RenderContext;

class UIWidget : public Component, public Drawable {
public:
    static void Describe(Describer<UIWidget>& d);
    UIWidget();
    ~UIWidget() override;

    float width = 100.f;
    float height = 100.f;
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::white();
    int depth = 0;
    bool raycastTarget = false;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Alpha with the panels' alpha; above 1 counts as 1.
    float finalAlpha() const;
    void SetDimensions(float w, float h) { width = w; height = h; }
    Vector2 pivotOffset() const { return pivot; }

    // The rectangle in the object's local pixels.
    Rect LocalRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::vector<Vector3> worldCorners() const;
    Bounds bounds() const;
    // The rectangle's bounds in the local space of `relativeTo` (an ancestor, or any object).
    Bounds BoundsRelativeTo(const Transform* relativeTo) const;
    // The point under a screen point (pixels, bottom-left origin) in the widget's local pixels;
    // widgets in the world are seen through `cam` (null: the main camera).
    bool ScreenToLocal(const Vector2& screen, Vector2& local, const Camera* cam = nullptr) const;
    virtual bool ContainsScreenPoint(const Vector2& screen) const;
    // The screen rectangle (bottom-left origin) that the widget covers.
    Rect ScreenRect() const;

    UIRoot* root() const;
    UIPanel* panel() const;
    // Whether touches stop here (see above).
    bool CatchesTouches() const;

    // Widgets drawn inside world roots sort with renderers by this queue.
    std::shared_ptr<Material> material();
    int renderQueue() const { return material_ ? material_->renderQueue : Material::kDefaultQueue; }
    std::uint64_t drawSequence() const { return sequence_; }

    void Draw(RenderContext& ctx) override;
    static const std::vector<UIWidget*>& All();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Draws with the final colour (alpha applied); `m` maps local pixels to the view.
    virtual void DrawWidget(RenderContext& ctx, const Matrix4x4& m, const Color& c) = 0;

private:
    std::shared_ptr<Material> material_;
    std::uint64_t sequence_;
};

// Lets the widgets of an object catch touches (buttons, toggles and the like call it).
void MakeTouchable(GameObject* go);

}  // namespace vl
