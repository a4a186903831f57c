#pragma once
// A headless engine with an orthographic main camera (half-height 5 at
// z -10, 80 pixels a unit on the 1280 x 800 screen) and helpers that place
// objects and drive the mouse or fingers by world points.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

class InteractionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        camera = Make("Camera", {0, 0, -10})->AddComponent<vl::Camera>();
        camera->gameObject()->SetTag("MainCamera");
    }
    void TearDown() override {
        vl::Input::SetDeviceType(vl::DeviceType::Desktop);
        EngineTest::TearDown();
    }
    vl::GameObject* Make(const std::string& name, vl::Vector3 at = {}) {
        vl::GameObject* go = vl::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go;
    }
    vl::Vector2 Px(vl::Vector3 world) const { return vl::Vector2(camera->WorldToScreenPoint(world)); }
    vl::InputSystem& in() { return *vl::InputSystem::Current(); }

    // The mouse (or the first finger): each call is heard on the next frame.
    void Down(vl::Vector3 at) { in().InjectMouseButton(0, true, Px(at)); engine->Step(); }
    void MoveTo(vl::Vector3 at) { in().InjectMouseMove(Px(at)); engine->Step(); }
    void Up(vl::Vector3 at) { in().InjectMouseButton(0, false, Px(at)); engine->Step(); }
    // Presses at `from`, moves there in `steps` frames, releases.
    void DragMouse(vl::Vector3 from, vl::Vector3 to, int steps = 10) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }
    void Finger(int id, vl::TouchPhase phase, vl::Vector3 at) {
        in().InjectTouch(id, phase, Px(at));
        engine->Step();
    }

    vl::Camera* camera = nullptr;
};
