#pragma once
// The top of a widget tree. Widgets below it are placed in virtual pixels
// (x right, y up, origin at the centre of the screen) of a screen
// `manualHeight` pixels high, whatever the real size. An overlay root is
// drawn over the world, roots with a higher `sortingOrder` over lower ones;
// a world root is drawn by the cameras among the renderers, its object's
// transform placing its pixels in the world.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/DataCodecs.h"

namespace vl {

enum class UIRenderMode { Overlay = 0, World };

}  // namespace vl

VL_ENUM_NAMES(vl::UIRenderMode, {"overlay", vl::UIRenderMode::Overlay}, {"world", vl::UIRenderMode::World})

namespace vl {

class UIRoot : public Component {
public:
    static void Describe(Describer<UIRoot>& d);

    int manualHeight = 800;
    UIRenderMode renderMode = UIRenderMode::Overlay;
    int sortingOrder = 0;

    // Screen pixels per virtual pixel.
    float pixelScale() const;
    // The virtual size of the screen.
    Vector2 virtualSize() const;
    // Screen point (pixels, bottom-left origin) to the root's local pixels (overlay roots).
    Vector2 ScreenToLocal(const Vector2& screen) const;
    Vector2 LocalToScreen(const Vector2& local) const;

    static UIRoot* Find(const GameObject* go);
    static std::vector<UIRoot*> All();
};

}  // namespace vl
