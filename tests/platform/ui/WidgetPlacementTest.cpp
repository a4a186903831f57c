/*
 * Draws world widgets, anchored objects, immediate boxes and a partly filled bar, then checks
 * positions and single pixels. Two origins are in play: immediate rectangles and the pixel checks
 * count from the top, injected pointer positions from the bottom. DrawFrame comes before the
 * pixels are read, Step before layout or input results. With the camera used here, one world unit
 * is 40 screen pixels.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/GUI.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "support/PresentFixture.h"

using namespace vl;

namespace {

// Draws a box and a button from OnGUI and counts the clicks, so that a test can tell that the
// injected pointer reached immediate widgets.
struct QrBox : Component, ImmediateGui {
    static void Describe(Describer<QrBox>&) {}
    void OnGUI() override {
        GUI::Box(Rect(20, 20, 200, 120), "QRArea");
        if (GUI::Button(Rect(400, 300, 160, 60), "OK")) ++clicks;
    }
    int clicks = 0;
};
VL_COMPONENT(QrBox)

GameObject* MainCamera() {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    // Black, so that pixels nothing was drawn on can be told from the white and coloured shapes.
    Color::FromHex("#000000", cam->AddComponent<Camera>()->backgroundColor);
    return cam;
}

}  // namespace

TEST_F(PresentTest, WidgetsInTheWorldSortWithRenderersByRenderQueue) {
    MainCamera();
    GameObject* plank = GameObject::Create("Plank");
    auto* s = plank->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Rectangle;
    s->size = {4, 2};
    s->sortingOrder = 100;
    Color::FromHex("#8B5E3C", s->color);
    GameObject* root = GameObject::Create("Pieces");
    auto* r = root->AddComponent<UIRoot>();
    r->renderMode = UIRenderMode::World;
    // Brings widget pixels down to world units: the 100 × 100 widget becomes 1 × 1 unit, well
    // inside the plank of 4 × 2.
    root->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    GameObject* tag = GameObject::Create("Tag");
    tag->transform()->SetParent(root->transform(), false);
    auto* w = tag->AddComponent<UISprite>();
    w->width = 100;
    w->height = 100;
    w->shape = UIShape::Rectangle;
    Color::FromHex("#FFFFFF", w->color);
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(320, 200), Hex("#8B5E3C"))) << "a higher sorting order wins at the same queue";
    // The render queue is compared before the sorting order. One more than the plank's is enough,
    // although the plank's order is 100.
    w->material()->renderQueue = s->renderQueue() + 1;
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(320, 200), Hex("#FFFFFF"))) << "the widget's queue above the plank's draws it over";
    // The widget reaches 20 pixels from the centre and the plank 80, so 30 pixels to the right
    // only the plank is left.
    EXPECT_TRUE(Near(Pixel(320 + 30, 200), Hex("#8B5E3C"))) << "one widget pixel is 0.01 units: 100 pixels are 40 screen pixels";

    // The scene light tints the world, not the overlay widgets.
    GameObject* sun = GameObject::Create("Light");
    Color::FromHex("#FF0000", sun->AddComponent<Light>()->color);
    DrawFrame();
    // White under a red light turns red, so the widget in the world takes the tint.
    EXPECT_TRUE(Near(Pixel(320, 200), Hex("#FF0000")));
}

TEST_F(PresentTest, AnchorsImmediateBoxesAndProgress) {
    MainCamera();
    GameObject* root = GameObject::Create("Hud");
    // The 640 × 400 screen becomes 320 × 200 virtual pixels, with its top left corner at (-160,
    // 100) from the centre.
    root->AddComponent<UIRoot>()->manualHeight = 200;  // two screen pixels per virtual pixel
    GameObject* back = GameObject::Create("Back");
    back->transform()->SetParent(root->transform(), false);
    auto* a = back->AddComponent<UIAnchor>();
    a->side = UIAnchorSide::TopLeft;
    a->pixelOffset = {30, -20};
    engine->Step();
    EXPECT_TRUE(back->transform()->localPosition() == Vector3(-160 + 30, 100 - 20, 0));
    // While enabled, the anchor would put the object back in its corner, so it is switched off
    // before the position is set by hand.
    a->SetEnabled(false);
    back->transform()->SetLocalPosition({5, 5, 0});
    engine->Step();
    EXPECT_TRUE(back->transform()->localPosition() == Vector3(5, 5, 0)) << "switched off, it stays where it is";

    GameObject* g = GameObject::Create("Qr");
    auto* qr = g->AddComponent<QrBox>();
    DrawFrame();
    EXPECT_TRUE(AnyNear(40, 20, 200, 50, Hex("#FFFFFF"), 0.2f)) << "the box's label";
    // The button covers y = 300 to 360 from the top, so its centre is at 330 there and at 400 -
    // 330 = 70 from the bottom.
    Vector2 ok(480, 400 - 330);  // the button's centre, bottom-left origin
    UIEventSystem::InjectPointer(ok, true);
    engine->Step();
    UIEventSystem::InjectPointer(ok, false);
    engine->Step();
    EXPECT_EQ(qr->clicks, 1);

    GameObject* bar = GameObject::Create("Bar");
    auto* s = bar->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Rectangle;
    s->size = {4, 1};
    s->material()->SetFloat("_Progress", 0.25f);
    // The immediate box is no longer needed and is removed before the bar's pixels are read.
    Object::Destroy(g);
    DrawFrame();
    // Four units are 160 pixels, from x = 240 to 400. A quarter ends at 280, so 260 is filled and
    // 360 shows the background.
    EXPECT_TRUE(Near(Pixel(320 - 60, 200), Hex("#FFFFFF"))) << "the first quarter is drawn";
    EXPECT_TRUE(Near(Pixel(320 + 40, 200), Hex("#000000"))) << "the rest is not";
}
