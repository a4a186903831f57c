#pragma once
// A part of the engine that works every frame (input, physics, tweens,
// animation, drawing, audio). Systems register a factory once; every Engine
// makes its own instances, in order.
#include <functional>
#include <limits>
#include <memory>
#include <string>

union SDL_Event;

namespace vl {

class Engine;
class GameObject;
class RenderBackend;
class Scene;

// What a system answers when it has nothing to do until something happens.
inline constexpr double kNoWork = std::numeric_limits<double>::infinity();

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Window and device events, before the frame's input step.
    virtual void OnEvent(const SDL_Event& e) {}
    // 1. input: touches and keys become pointer events.
    virtual void OnInput() {}
    // 2. every fixed step, after the components' FixedUpdate.
    virtual void OnFixedStep() {}
    // 4. after the routines: tweens, clip animation.
    virtual void OnAfterRoutines() {}
    // 5. after LateUpdate.
    virtual void OnAfterLateUpdate() {}
    // 6. drawing.
    virtual void OnDraw(RenderBackend& backend) {}
    // 7. after the end-of-frame routines (screenshots).
    virtual void OnEndOfFrame() {}
    virtual void OnSceneLoaded(Scene& scene) {}
    // Before a replacing load destroys the scene objects.
    virtual void OnSceneUnloading() {}
    virtual void OnPause(bool paused) {}
    // Before the engine tears its scenes down (they are still loaded).
    virtual void OnShutdown() {}
    // Seconds of game time until this system has work for a frame: 0 for the
    // next one, kNoWork when only an event can give it some. The window loop
    // sleeps while no system, component or routine has work; when unsure, say 0.
    virtual double SecondsUntilWork() const { return kNoWork; }
};

using SystemFactory = std::function<std::unique_ptr<EngineSystem>(Engine&)>;

struct SystemRegistrar {
    SystemRegistrar(const char* name, int order, SystemFactory factory);
};

}  // namespace vl

// Registers a system made by `new T(engine)`; lower orders run first.
#define VL_ENGINE_SYSTEM(T, ORDER) \
    static ::vl::SystemRegistrar vl_system_registrar_##T(#T, ORDER, [](::vl::Engine& e) { return std::unique_ptr<::vl::EngineSystem>(new T(e)); });
