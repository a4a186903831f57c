#pragma once
// Draws the world each frame: every enabled camera in rising depth clears
// its viewport and draws the renderers of its layers, sorted by render
// queue, sorting layer, sorting order, distance and creation. Moves the
// particle emitters on after the routines.
#include <functional>
#include <utility>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/render/Drawable.h"

namespace vl {

class Camera;
class RenderContext;

class RenderSystem : public EngineSystem {
public:
    // Reads the build's extra sorting layers (assets/build.json "sortingLayers", back to front).
    explicit RenderSystem(Engine& engine);

    using DrawList = std::vector<std::pair<DrawKey, Drawable*>>;
    // Other drawables of the world pass (widgets placed in the world) add themselves here.
    using WorldSource = std::function<void(DrawList&, const Camera&)>;
    static void AddWorldSource(WorldSource source);

    void OnAfterRoutines() override;
    double SecondsUntilWork() const override;
    void OnDraw(RenderBackend& backend) override;

    // Sets the context's view to the camera's.
    static void SetCameraView(RenderContext& ctx, const Camera& cam);
    std::uint64_t lastDrawCalls() const { return lastDrawCalls_; }

private:
    Engine& engine_;
    std::uint64_t lastDrawCalls_ = 0;
};

}  // namespace vl
