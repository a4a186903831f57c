/*
 * Checks where alignment, layout and background components put objects, on worlds small enough for
 * the expected numbers to be worked out by hand. The fixture gives each test a camera at z -10
 * looking at objects near z 0, and Screen swaps the whole engine for one with another resolution
 * when the result depends on the aspect ratio. Most components do their work when they wake or on
 * a frame, so fields are set first and the engine is stepped before positions are read; the
 * background fitting is instead triggered by an "Adjust" message. Views and widgets share a 1280 x
 * 800 layout, which the ratio tests rely on.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "interaction/AdjustBackgroundToText.h"
#include "interaction/AlignOnCamera.h"
#include "interaction/AlignToParent.h"
#include "interaction/AlignTool.h"
#include "interaction/ChooseImageByRatio.h"
#include "interaction/DynTextBackGround.h"
#include "interaction/LockHeight.h"
#include "interaction/PivotScreen.h"
#include "interaction/ScreenPlacement.h"
#include "interaction/ScreenSpacePosHandler.h"
#include "interaction/ScriptSquareParallax.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "support/EngineFixture.h"

using namespace vl;

class Alignment : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MakeCamera();
    }
    // Shared by SetUp and Screen, since a new engine starts without the camera; cam then points at
    // the new one.
    void MakeCamera() {
        auto* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        cam = go->AddComponent<Camera>();
    }
    // A fresh engine with a screen of that size.
    void Screen(int w, int h) {
        // The old engine is destroyed before the next is built, so the two never overlap. Of the
        // pointers taken earlier, just cam is renewed, so callers create their objects after this
        // call.
        engine.reset();
        vl::EngineOptions o;
        o.headless = true;
        o.dataDir = dataDir.string();
        // The same assets as the fixture's, needed by the test that loads pictures after changing
        // the screen.
        o.assetRoots = {std::string(VELLORAM_TEST_FIXTURES) + "/assets"};
        o.logToFile = false;
        o.width = w;
        o.height = h;
        engine = std::make_unique<vl::Engine>(o);
        MakeCamera();
    }
    // A plain rectangle of known size, so its edges can be computed: {2, 2} at the origin reaches
    // from -1 to 1 on both axes.
    static GameObject* Sprite(const std::string& name, Vector3 at, Vector2 size) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<SpriteRenderer>();
        s->shape = SpriteShape::Rectangle;
        s->size = size;
        return go;
    }
    Camera* cam = nullptr;
};

TEST_F(Alignment, MovesShorterThanTheThresholdAreNotMade) {
    struct Case {
        Vector3 gap;
        bool moves;
    };
    // The length of the gap decides, not its largest axis: (0, -0.006, 0.006) is 0.0085 long and
    // stays, while (0.008, 0.008, 0) is 0.0113 long and moves although each part is smaller than
    // 0.01.
    for (const Case& c : {Case{{0.005f, 0, 0}, false}, Case{{0.02f, 0, 0}, true}, Case{{0, -0.006f, 0.006f}, false},
                          Case{{0.008f, 0.008f, 0}, true}}) {
        auto* plank = Sprite("Plank", {0, 0, 0}, {2, 2});
        auto* mark = GameObject::Create("Mark");
        // The plank's middle-left point is (-1, 0, 0).
        mark->transform()->SetPosition(Vector3{-1, 0, 0} + c.gap);
        AlignTool::AlignWithPoint3D(plank->transform(), AlignTool::Anchor::MiddleLeft, mark->transform(),
                                    AlignTool::Anchor::MiddleCenter);
        // A move covers the whole gap, so the plank ends displaced by exactly c.gap; a skipped one
        // leaves it at the origin.
        Vector3 want = c.moves ? c.gap : Vector3{}, got = plank->transform()->position();
        EXPECT_NEAR(got.x, want.x, 1e-6f) << c.gap.x << " " << c.gap.y;
        EXPECT_NEAR(got.y, want.y, 1e-6f) << c.gap.x << " " << c.gap.y;
        EXPECT_NEAR(got.z, want.z, 1e-6f) << c.gap.x << " " << c.gap.y;
        Object::DestroyImmediate(plank);
        Object::DestroyImmediate(mark);
    }
    // A null end is reported in the log and the call returns, instead of the pointer being used.
    AlignTool::AlignWithPoint3D(nullptr, AlignTool::Anchor::MiddleLeft, cam->transform(), AlignTool::Anchor::MiddleLeft);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Can't do alignment. Source or destination is null"));
}

TEST_F(Alignment, AnchorPointsOfABoxAndTheOriginOutsideTheNine) {
    Bounds b = Bounds::FromMinMax({-1, -2, -3}, {1, 2, 3});
    using A = AlignTool::Anchor;
    // Depth changes with the anchor too: UpperLeft lies at the greatest z and LowerRight at the
    // least, while the centre and middle anchors tried here stay at z 0.
    EXPECT_EQ(AlignTool::GetAnchorPos(b, A::UpperLeft), Vector3(-1, 2, 3));
    EXPECT_EQ(AlignTool::GetAnchorPos(b, A::LowerCenter), Vector3(0, -2, 0));
    EXPECT_EQ(AlignTool::GetAnchorPos(b, A::LowerRight), Vector3(1, -2, -3));
    EXPECT_EQ(AlignTool::GetAnchorPos(b, A::MiddleRight), Vector3(1, 0, 0));
    // The nine anchors take the values 0 to 8, so 9 is the first one outside them.
    EXPECT_EQ(AlignTool::GetAnchorPos(b, static_cast<A>(9)), Vector3(0, 0, 0));
}

TEST_F(Alignment, TheCameraPointMovesInXAndYOnly) {
    // 1280 x 800 through an orthographic size of 5: x in [-8, 8], y in [-5, 5].
    auto* sign = Sprite("Sign", {1, 1, 3}, {2, 1});
    // The view's upper left corner is (-8, 5). With the offset (0.5, -0.5) and half the sign's 2 x
    // 1 size, its centre lands at (-6.5, 4). The final 7 has no effect on z, which stays 3.
    AlignTool::AlignWithCameraPoint(sign->transform(), AlignTool::Anchor::UpperLeft, cam, AlignTool::Anchor::UpperLeft,
                                    0.5f, -0.5f, 7.f);
    Vector3 p = sign->transform()->position();
    EXPECT_NEAR(p.x, -8 + 0.5f + 1, 1e-4f);
    EXPECT_NEAR(p.y, 5 - 0.5f - 0.5f, 1e-4f);
    EXPECT_EQ(p.z, 3.f);

    // The behaviour added by code aligns at once (its defaults: upper left on upper left) and switches off.
    auto* corner = Sprite("Corner", {0, 0, 0}, {1, 1});
    auto* align = corner->AddComponent<AlignOnCamera>();
    // No frame is stepped in between. The centre of a 1 x 1 sprite lies half a unit in from the
    // corner (-8, 5), giving (-7.5, 4.5).
    EXPECT_NEAR(corner->transform()->position().x, -7.5f, 1e-4f);
    EXPECT_NEAR(corner->transform()->position().y, 4.5f, 1e-4f);
    EXPECT_FALSE(align->enabled());
}

TEST_F(Alignment, PivotScreenPinsTheCornerAndWidensWithTheRatio) {
    struct Case {
        int w, h;
        float factor;
    };
    // Both factors fit width / height - 0.333: 1024 / 768 = 1.3333 gives 1.0003, and 1280 / 720 =
    // 1.7778 gives 1.4447 within the tolerance.
    for (const Case& c : {Case{1024, 768, 1.0003f}, Case{1280, 720, 1.4447f}}) {
        Screen(c.w, c.h);
        auto* go = GameObject::Create("Leaf");
        // An arbitrary start, to show that the component replaces the position instead of adding
        // to it.
        go->transform()->SetPosition({2, 2, 0});
        go->AddComponent<PivotScreen>();
        engine->Step();
        EXPECT_NEAR(go->transform()->localScale().x, c.factor, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(go->transform()->localScale().y, c.factor, 1e-3f);
        EXPECT_EQ(go->transform()->localScale().z, 1.f);
        // The corner of the view: on 4:3 the camera sees more above and below.
        const float halfHeight = 5.f * Camera::NarrowScreenZoom();
        // On 1024 x 768 the zoom is 1.2, so the half sizes are 6 and 8; on 1280 x 720 it is 1,
        // giving 5 and 8.89.
        const float halfWidth = halfHeight * static_cast<float>(c.w) / static_cast<float>(c.h);
        EXPECT_NEAR(go->transform()->position().x, -halfWidth, 1e-3f);
        EXPECT_NEAR(go->transform()->position().y, halfHeight, 1e-3f);
    }
}

// Scenes are laid out on 1280x800: a narrower screen keeps that whole width
// in view (world and widgets alike) and shows more above and below; a wider
// one keeps the height, as before.
TEST_F(Alignment, ANarrowScreenStillSeesTheWholeLaidOutWidth) {
    struct Case {
        int w, h;
        float halfWidth, halfHeight;
        Vector2 uiSize;
    };
    // The laid-out ratio is 1.6. Below it the half width stays 8 and the half height is 8 * h / w,
    // so 1024 x 768 gives 6 and 1280 x 1024 gives 6.4. Above it the half height stays 5 and the
    // width grows, to 8.89 on 1920 x 1080. The widget sizes follow the same rule, 1280 wide or 800
    // high.
    for (const Case& c : {Case{1280, 800, 8.f, 5.f, {1280, 800}}, Case{1024, 768, 8.f, 6.f, {1280, 960}},
                          Case{1280, 1024, 8.f, 6.4f, {1280, 1024}}, Case{1920, 1080, 5.f * 16 / 9, 5.f, {800.f * 16 / 9, 800}}}) {
        Screen(c.w, c.h);
        cam->orthographicSize = 5;
        const std::string shape = std::to_string(c.w) + "x" + std::to_string(c.h);
        // Viewport (1, 1) is the upper right corner; a depth of 10 from the camera at z -10
        // reaches the plane z 0, where the objects are.
        Vector3 corner = cam->ViewportToWorldPoint({1, 1, 10});
        EXPECT_NEAR(corner.x, c.halfWidth, 1e-3f) << shape;
        EXPECT_NEAR(corner.y, c.halfHeight, 1e-3f) << shape;
        // Touches agree with the picture: the laid-out edge is the screen's edge or inside it.
        EXPECT_GE(cam->WorldToScreenPoint({-8, 0, 0}).x, -0.5f) << shape;
        EXPECT_LE(cam->WorldToScreenPoint({8, 0, 0}).x, c.w + 0.5f) << shape;

        auto* ui = GameObject::Create("UI");
        auto* root = ui->AddComponent<UIRoot>();
        root->manualHeight = 800;
        EXPECT_NEAR(root->virtualSize().x, c.uiSize.x, 0.5f) << shape;
        EXPECT_NEAR(root->virtualSize().y, c.uiSize.y, 0.5f) << shape;
        // The layout's left edge, 640 left of the middle, sits at pixel 0 on narrow screens. On
        // 1920 x 1080 the layout takes 1080 * 1.6 = 1728 pixels, which leaves (1920 - 1728) / 2 =
        // 96 on each side.
        EXPECT_NEAR(root->LocalToScreen({-640, 0}).x, c.w >= c.h * 1.6f ? (c.w - c.h * 1.6f) / 2 : 0, 0.5f) << shape;
    }
}

TEST_F(Alignment, ChooseImageByRatioPicksTheSuffixOfTheScreen) {
    struct Case {
        int w, h;
        std::string picture;
    };
    // 16:9 and 4:3 have pictures with their own suffix; 16:10, the ratio the scenes are laid out
    // for, uses the bare name.
    for (const Case& c : {Case{1280, 720, "Garden_16_9"}, Case{1024, 768, "Garden_4_3"},
                          Case{1280, 800, "Garden"}}) {
        Screen(c.w, c.h);
        auto* go = GameObject::Create("Backdrop");
        auto* sprite = go->AddComponent<SpriteRenderer>();
        go->AddComponent<ChooseImageByRatio>()->imageName = "Sprites/bench/Garden";
        engine->Step();
        // Fatal, since the next line dereferences the sprite; a picture missing from the assets
        // would end here.
        ASSERT_NE(sprite->sprite(), nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(sprite->sprite()->name(), c.picture);
    }
}

TEST_F(Alignment, ABackgroundFitsItsLabelTheSameWayTwiceAndHoldsIt) {
    auto* ui = GameObject::Create("Words");
    // A world-space root at scale 0.01 brings the widget units down to world size: the 100 x 50
    // wood measures 1 x 0.5, so the bounds of label and sprite can be compared directly.
    ui->AddComponent<UIRoot>()->renderMode = UIRenderMode::World;
    ui->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* plank = GameObject::Create("Plank");
    plank->transform()->SetParent(ui->transform(), false);
    auto* wood = plank->AddComponent<SpriteRenderer>();
    wood->shape = SpriteShape::Rectangle;
    wood->size = {100, 50};
    auto* word = GameObject::Create("Word");
    word->transform()->SetParent(ui->transform(), false);
    word->transform()->SetLocalPosition({300, 40, 0});
    auto* label = word->AddComponent<UILabel>();
    label->text = "maison";
    label->fontSize = 40;
    auto* adjust = word->AddComponent<AdjustBackgroundToText>();
    adjust->background = plank;
    // The plank is to be 1.2 times as wide and 1.5 times as high as the text, measured on world
    // bounds.
    adjust->backgroundScale = {1.2f, 1.5f};
    engine->Step();

    word->SendMessage("Adjust");
    // Both bounds are kept by value, so the later runs can be compared with this first one.
    Bounds text = label->bounds(), back = wood->bounds();
    EXPECT_NEAR(back.size.x, text.size.x * 1.2f, 1e-3f);
    EXPECT_NEAR(back.size.y, text.size.y * 1.5f, 1e-3f);
    EXPECT_NEAR(back.center.x, text.center.x, 0.011f);
    EXPECT_NEAR(back.center.y, text.center.y, 0.011f);
    // The word started as the plank's sibling and is now its child, so from here on a change of
    // the plank's scale would also stretch the text unless it is made up for.
    EXPECT_EQ(word->transform()->parent(), plank->transform());
    ASSERT_NE(plank->GetComponent<BoxCollider>(), nullptr);
    Vector3 scale = plank->transform()->localScale();

    // The second run starts from the new hierarchy, with the word under a scaled plank. Measuring
    // a stretched label would make the plank grow with each call.
    word->SendMessage("Adjust");
    EXPECT_NEAR(plank->transform()->localScale().x, scale.x, 1e-4f);
    EXPECT_NEAR(plank->transform()->localScale().y, scale.y, 1e-4f);
    EXPECT_NEAR(label->bounds().size.x, text.size.x, 1e-4f) << "the label is not stretched with its plank";
    EXPECT_EQ(word->transform()->parent(), plank->transform());

    // A longer word on the same plank: the plank fits it, the text keeps its own size.
    label->text = "maisonnette";
    // Measures the new text at once, without waiting for a frame, so that natural is the size
    // before the plank is refitted.
    label->UpdateLayout();
    Vector3 natural = label->bounds().size;
    word->SendMessage("Adjust");
    EXPECT_NEAR(label->bounds().size.x, natural.x, 1e-4f);
    EXPECT_NEAR(wood->bounds().size.x, natural.x * 1.2f, 1e-3f);

    // A background with no size is left alone.
    plank->transform()->SetLocalScale({0, 2, 1});
    // A plank of zero width offers nothing to scale from, so both axes stay as they were, and the
    // warning names the word that asked for the fit.
    word->SendMessage("Adjust");
    EXPECT_EQ(plank->transform()->localScale(), Vector3(0, 2, 1));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "AdjustBackgroundToText :: the background of Word has no size"));
}

TEST_F(Alignment, TheTextBackgroundQuadAndTheHeightLock) {
    // Corners are offset by pivot times size: a 2 x 1 quad with its pivot in the middle runs from
    // (-1, -0.5) to (1, 0.5), listed from the lower left as lower right, upper right, upper left.
    auto quad = DynTextBackGround::BuildQuad(2, 1, {0.5f, 0.5f});
    // Both triangles run clockwise with x to the right and y up; reversing the order would turn
    // the quad's face the other way.
    EXPECT_EQ(quad->triangles, (std::vector<int>{2, 1, 0, 0, 3, 2}));
    EXPECT_EQ(quad->vertices, (std::vector<Vector3>{{-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}, {-1, 0.5f, 0}}));
    EXPECT_EQ(quad->uv, (std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(quad->normals.size(), 4u);

    auto* ui = GameObject::Create("Ui");
    ui->AddComponent<UIRoot>();
    auto* caption = GameObject::Create("Caption");
    caption->transform()->SetParent(ui->transform(), false);
    auto* label = caption->AddComponent<UILabel>();
    label->text = "lapin";
    label->pivot = {0, 0};
    caption->AddComponent<DynTextBackGround>()->scaleFactor = {1.5f, 2.f};
    engine->Step();
    auto* filter = caption->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->mesh->vertices[0], Vector3(0, 0, 0)) << "a bottom-left pivot starts the quad at the origin";
    // Vertex 2 is the corner opposite the pivot, so its coordinates are the full scaled size of
    // the background.
    EXPECT_NEAR(filter->mesh->vertices[2].x, label->width * 1.5f, 1e-3f);
    EXPECT_NEAR(filter->mesh->vertices[2].y, label->height * 2.f, 1e-3f);

    auto* bird = GameObject::Create("Bird");
    bird->transform()->SetPosition({3, 2, 1});
    bird->AddComponent<LockHeight>()->heightLock = -1.f;
    engine->Step();
    // Only y is replaced by the locked value; x and z come through.
    EXPECT_EQ(bird->transform()->position(), Vector3(3, -1, 1));
}

TEST_F(Alignment, AlignToParentPlacesAWidgetAtEachPivotOfItsParent) {
    struct Case {
        AlignToParent::Pivot pivot;
        Vector2 at;
    };
    // A 400 x 200 card at (50, 20); a 100 x 50 badge, padding (10, 5).
    for (const Case& c : {Case{AlignToParent::Pivot::TopLeft, {-90, 90}}, Case{AlignToParent::Pivot::BottomRight, {190, -50}},
                          Case{AlignToParent::Pivot::Center, {50, 20}}, Case{AlignToParent::Pivot::Top, {50, 90}}}) {
        auto* ui = GameObject::Create("Ui");
        ui->AddComponent<UIRoot>();
        auto* card = GameObject::Create("Card");
        card->transform()->SetParent(ui->transform(), false);
        card->transform()->SetLocalPosition({50, 20, 0});
        card->AddComponent<UISprite>()->SetDimensions(400, 200);
        auto* badge = GameObject::Create("Badge");
        // The badge is a sibling of the card, not its child, so the card's own position has to
        // enter the result.
        badge->transform()->SetParent(ui->transform(), false);
        badge->transform()->SetLocalPosition({0, 0, 3});
        badge->AddComponent<UISprite>()->SetDimensions(100, 50);
        auto* align = badge->AddComponent<AlignToParent>();
        align->mRoot = ui;
        align->mParent = card;
        // The card spans x -150 to 250 and y -80 to 120. Top left: -150 + 50 + 10 = -90 and 120 -
        // 25 - 5 = 90. Bottom right: 250 - 50 - 10 = 190 and -80 + 25 + 5 = -50. Padding counts on
        // the axes where the badge touches an edge, so Center ignores it and Top uses its y alone.
        align->mPivot = c.pivot;
        align->mPadding = {10, 5};
        engine->Step();
        // The depth of 3 set above has to survive the alignment.
        EXPECT_EQ(badge->transform()->localPosition(), Vector3(c.at.x, c.at.y, 3)) << static_cast<int>(c.pivot);
        // Removes the whole tree at once, so each case starts without the previous card and badge.
        Object::DestroyImmediate(ui);
    }
}

TEST_F(Alignment, ScreenPanelsMaskHandlesAndParallax) {
    auto* page = GameObject::Create("Page");
    page->transform()->SetLocalPosition({5, 7, 1});
    auto* sheet = page->AddComponent<UISprite>();
    // Placed at creation: as scene data does, the index is set before the object wakes.
    page->SetActive(false);
    page->AddComponent<ScreenPlacement>()->screenIndex = 2;
    page->SetActive(true);
    // The sheet is resized to the full layout as well, and the page then shifts by its index times
    // that width: 2 * 1280 = 2560.
    EXPECT_EQ(sheet->width, 1280.f);
    EXPECT_EQ(sheet->height, 800.f);
    EXPECT_EQ(page->transform()->localPosition(), Vector3(5 + 2560, 7, 1)) << "height and depth kept";

    auto* masked = Sprite("Masked", {1, 2, 0}, {1, 1});
    auto* inner = Sprite("Inner", {0, 0, 0}, {1, 1});
    inner->transform()->SetParent(masked->transform(), false);
    auto* handle = GameObject::Create("Handle");
    handle->transform()->SetLocalPosition({3, 4, 0});
    handle->transform()->SetLocalScale({2, 4, 1});
    auto* mask = masked->AddComponent<ScreenSpacePosHandler>();
    mask->handlerTransform = handle->transform();
    mask->maskTex = Texture::Create(8, 8);
    // The mask is put on the materials while frames run, so it is read back after stepping.
    engine->StepFrames(2);
    // The child has no handler of its own and must still receive the same mask as its parent.
    for (GameObject* go : {masked, inner}) {
        auto m = go->GetComponent<SpriteRenderer>()->material();
        EXPECT_EQ(m->GetTexture("_MaskTex"), mask->maskTex);
        // The scale is one over the handle's, 1 / 2 and 1 / 4. The offset is -position / scale -
        // 0.5: -3 / 2 - 0.5 = -2 and -4 / 4 - 0.5 = -1.5.
        EXPECT_EQ(m->GetTextureScale("_MaskTex"), Vector2(0.5f, 0.25f));
        EXPECT_EQ(m->GetTextureOffset("_MaskTex"), Vector2(-2.f, -1.5f));
    }

    auto* origin = GameObject::Create("Origin");
    auto* reference = GameObject::Create("Reference");
    // A 3-4-5 triangle, so the distance from the origin is exactly 5, the middle of the curve's
    // range from 0 to 10.
    reference->transform()->SetPosition({3, 4, 0});
    auto* cloud = GameObject::Create("Cloud");
    cloud->transform()->SetPosition({0, 1, 0});
    auto* holder = GameObject::Create("Parallax");
    // Kept off while the fields are filled, so the component wakes with its transforms and curve
    // in place.
    holder->SetActive(false);
    auto* parallax = holder->AddComponent<ScriptSquareParallax>();
    parallax->origin = origin->transform();
    parallax->reference = reference->transform();
    parallax->target = cloud->transform();
    parallax->direction = {2, 0, 0};
    parallax->curve = AnimationCurve::Linear(0, 0, 10, 1);
    holder->SetActive(true);
    engine->Step();
    Vector3 p = cloud->transform()->position();
    EXPECT_NEAR(p.x, 1.f, 1e-4f) << "distance 5 on the curve gives 0.5, times the direction";
    // The direction has no y part, so the cloud keeps the height of 1 it started with.
    EXPECT_NEAR(p.y, 1.f, 1e-4f);
}
