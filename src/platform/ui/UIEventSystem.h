#pragma once
// Touches for the widget layer. Each frame the pointer (the mouse or the
// first finger, or one injected by a test or by the input side) is tested
// against the widgets, topmost first; the widget's object then receives
// the messages "OnPress" (bool), "OnClick", "OnDragStart", "OnDrag"
// (Vector2, virtual pixels), "OnDragEnd", "OnDrop" (the dragged object),
// "OnDragOut" and "OnDragOver" (a held pointer leaves or comes back) and
// "OnSelect" (bool), so buttons, toggles, fields and game components all
// hear them the same way. Typed text goes to the selected field.
#include <functional>
#include <string>

#include "platform/app/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vl {

class GameObject;

class UIEventSystem : public EngineSystem {
public:
    explicit UIEventSystem(Engine& engine);
    ~UIEventSystem() override;

    // Screen points are pixels from the bottom-left corner.
    // The topmost widget object that catches touches at a point (null over none).
    static GameObject* HitTest(const Vector2& screen);
    static bool IsPointerOverWidget(const Vector2& screen) { return HitTest(screen) != nullptr; }

    // A pointer that replaces the mouse and fingers until cleared (tests).
    static void InjectPointer(const Vector2& screen, bool down);
    static void ClearInjectedPointer();
    // Where the pointer comes from each frame when nothing is injected: the input
    // side can hand over its own (mouse or first finger) so that both layers see
    // one pointer (set it when its system is made, clear it when it goes). The source
    // returns false when it has none; null restores SDL's events.
    using PointerSource = std::function<bool(Vector2& screen, bool& down)>;
    static void SetPointerSource(PointerSource source);
    // Text and keys for the selected field, as if typed.
    static void InjectText(const std::string& utf8);
    static void InjectBackspace();
    static void InjectSubmit();

    static Vector2 pointerPosition();
    static bool pointerDown();
    static bool pressedThisFrame();
    static bool releasedThisFrame();
    static GameObject* pressedObject();
    static GameObject* selectedObject();
    // Moves the selection ("OnSelect" false to the old object, true to the new one).
    static void SetSelected(GameObject* go);

    void OnEvent(const SDL_Event& e) override;
    void OnInput() override;
    void OnSceneUnloading() override;

private:
    void Dispatch(const Vector2& pos, bool down);
    Engine& engine_;
};

}  // namespace vl
