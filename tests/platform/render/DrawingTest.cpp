/*
 * Builds scenes from a scene file or by hand, draws a frame and compares single screen pixels with
 * the colours expected there; the camera test and the text bounds test check numbers instead. A
 * changed property shows in the pixels only after another DrawFrame, so each change is followed by
 * one before the next read. Pixel counts rows from the top of the screen, while the camera's
 * screen points count y from the bottom. Most sample points are worked out from 40 pixels per unit
 * around (320, 200).
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UILabel.h"
#include "support/PresentFixture.h"

using namespace vl;


// Screen 640 × 400, orthographic size 5: 40 pixels per unit, the origin at (320, 200).
TEST_F(PresentTest, TheFixtureSceneDrawsEachThingInItsPlaceAndOrder) {
    // Asserted, since without the scene every pixel check below would fail for the same reason.
    ASSERT_TRUE(engine->LoadScene("present/Drawing"));
    DrawFrame();
    ASSERT_TRUE(engine->renderer()->SavePng(Artefact("drawing.png")));

    struct Spot { const char* what; int x, y; const char* colour; };
    // The point beside the sun is 30 pixels left and 30 up from its centre, about 42 away along
    // the diagonal, so a square drawn in place of the circle would cover it.
    const Spot spots[] = {
        {"sky (camera background)", 20, 20, "#518BC1"},
        {"sun circle", 520, 60, "#FFD93B"},
        {"outside the sun's round edge", 520 - 30, 60 - 30, "#518BC1"},
        {"card (rounded rectangle)", 95, 170, "#FFF4D6"},
        {"card's rounded corner is sky", 81, 101, "#518BC1"},
        {"gradient bottom", 10, 398, "#3E8E41"},
        {"gradient top", 10, 321, "#7CC576"},
        {"line between its first points", 140, 240, "#E94F37"},
        {"front-layer badge over the emoji", 344, 136, "#7B2FBE"},
        {"filled bar: the filled 30 %", 190, 40, "#FF8C42"},
        {"filled bar: the rest shows the back", 420, 40, "#DDDDDD"},
    };
    for (const auto& s : spots) EXPECT_TRUE(Near(Pixel(s.x, s.y), Hex(s.colour))) << s.what << ": " << Pixel(s.x, s.y);

    // Glyph shapes do not promise a colour at one exact pixel, so these checks search a rectangle
    // for any pixel near it. The emoji gets a wider tolerance because its picture has shades of
    // its own.
    EXPECT_TRUE(AnyNear(290, 120, 350, 200, Hex("#8B5E3C"), 0.25f)) << "the beaver emoji is drawn in brown";
    EXPECT_TRUE(AnyNear(90, 115, 190, 165, Hex("#409E43"))) << "the tagged letter is green";
    EXPECT_TRUE(AnyNear(90, 115, 190, 165, Hex("#000000"))) << "the other letters are black";
    EXPECT_TRUE(AnyNear(80, 345, 200, 375, Hex("#FFE066"))) << "the label's link is drawn in its colour";

    // The label's link answers a hit test at its own letters only.
    auto* help = GameObject::Find("Hud/Help")->GetComponent<UILabel>();
    // The link stands at the end of the label's text: 10 pixels inside the right edge hits link 0,
    // while 5 pixels inside the left edge is plain text and gives -1.
    Rect r = help->ScreenRect();
    EXPECT_EQ(help->FindLinkAt({r.xMax() - 10, r.center().y}), 0);
    EXPECT_EQ(help->GetUrlAtPosition({r.xMax() - 10, r.center().y}), "help");
    EXPECT_EQ(help->FindLinkAt({r.x + 5, r.center().y}), -1);
}


TEST_F(PresentTest, SortingLayersOrdersAndHiddenRenderers) {
    AddMainCamera(Hex("#000000"));
    // Each square is 2 units, 80 pixels, wide and sits at the origin, so the two overlap fully and
    // the centre pixel tells which one was drawn last.
    auto square = [](const char* name, const char* colour) {
        GameObject* g = GameObject::Create(name);
        auto* s = g->AddComponent<SpriteRenderer>();
        s->shape = SpriteShape::Rectangle;
        s->size = {2, 2};
        Color::FromHex(colour, s->color);
        return s;
    };
    SpriteRenderer* a = square("A", "#FF0000");
    SpriteRenderer* b = square("B", "#0000FF");
    struct Case {
        const char* what;
        const char* layerB;
        int orderA, orderB;
        bool bEnabled;
        float bAlpha;
        const char* seen;
    };
    // Both squares are reused from case to case. Each row sets every key that varies, so no row
    // depends on the one before; A stays in the Default layer throughout.
    const Case cases[] = {
        {"made later draws over at equal keys", "Default", 0, 0, true, 1, "#0000FF"},
        {"a higher sorting order draws over", "Default", 5, 1, true, 1, "#FF0000"},
        {"Front draws over Default whatever the order", "Front", 5, -10, true, 1, "#0000FF"},
        {"a disabled renderer draws nothing", "Front", 0, 0, false, 1, "#FF0000"},
        {"alpha 0 draws nothing", "Front", 0, 0, true, 0, "#FF0000"},
    };
    for (const auto& c : cases) {
        a->sortingOrder = c.orderA;
        b->sortingLayerName = c.layerB;
        b->sortingOrder = c.orderB;
        b->SetEnabled(c.bEnabled);
        b->color.a = c.bAlpha;
        DrawFrame();
        EXPECT_TRUE(Near(Pixel(320, 200), Hex(c.seen))) << c.what << ": " << Pixel(320, 200);
    }
    // Nearer objects draw over farther ones at equal layer and order.
    b->SetEnabled(true);
    // The last case left B transparent and in the Front layer, so its keys are put back to equal
    // ones before depth is tried.
    b->color.a = 1;
    b->sortingLayerName = "Default";
    a->sortingOrder = b->sortingOrder = 0;
    // B was made later and won the first case at equal keys. Red here shows that depth is compared
    // before the order of creation.
    a->transform()->SetPosition({0, 0, -1});
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(320, 200), Hex("#FF0000")));
}

TEST_F(PresentTest, CameraMapsScreenAndWorldBothWays) {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag("MainCamera");
    // The camera stands off the origin on both axes, so a mapping that forgot its position would
    // fail.
    go->transform()->SetPosition({2, 1, -10});
    Camera* cam = go->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), cam);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.6f);
    // The z of a screen point is the distance in front of the camera: -10 + 10 lands on the plane
    // z = 0.
    Vector3 w = cam->ScreenToWorldPoint({320, 200, 10});
    EXPECT_NEAR(w.x, 2, 1e-4f);
    EXPECT_NEAR(w.y, 1, 1e-4f);
    EXPECT_NEAR(w.z, 0, 1e-4f);
    // The top right corner is half a view away: 5 units up, and 5 × 1.6 = 8 units right.
    Vector3 corner = cam->ScreenToWorldPoint({640, 400, 10});
    EXPECT_NEAR(corner.x, 2 + 8, 1e-4f);
    EXPECT_NEAR(corner.y, 1 + 5, 1e-4f);
    // One unit right and one up from the camera's centre: 320 + 40 = 360 and, with y counted
    // upward, 200 + 40 = 240.
    Vector3 s = cam->WorldToScreenPoint({3, 2, 0});
    EXPECT_NEAR(s.x, 360, 1e-3f);
    EXPECT_NEAR(s.y, 240, 1e-3f);
    EXPECT_NEAR(s.z, 10, 1e-4f);
    Ray ray = cam->ScreenPointToRay({360, 240, 0});
    EXPECT_NEAR(ray.direction.z, 1, 1e-5f);
    // The distance comes down to -ray.origin.z, which reaches the plane z = 0 wherever the ray
    // starts, because its direction has z = 1.
    Vector3 hit = ray.GetPoint(10 - ray.origin.z + -10);
    EXPECT_NEAR(hit.x, 3, 1e-4f);
    EXPECT_NEAR(hit.y, 2, 1e-4f);

    cam->orthographic = false;
    cam->fieldOfView = 90;
    // Half the height is 10 × tan 45° = 10, and the aspect of 1.6 makes half the width 16.
    Vector3 far = cam->ScreenToWorldPoint({640, 200, 10});
    EXPECT_NEAR(far.x, 2 + 16, 1e-3f) << "at distance 10 a 90 degree view is 20 units high";
    Vector3 back = cam->WorldToScreenPoint(far);
    EXPECT_NEAR(back.x, 640, 1e-2f);
}

TEST_F(PresentTest, TextMeshBoundsGrowWithTheTextAndTheCharacterSize) {
    GameObject* go = GameObject::Create("Word");
    auto* t = go->AddComponent<TextMesh>();
    t->fontSize = 80;
    t->characterSize = 0.02f;
    t->text = "a";
    // No frame is drawn in this test: bounds must follow the text and the sizes as soon as they
    // are set.
    float one = t->bounds().size.x;
    t->text = "<color=#409E43>a</color>aa";
    float three = t->bounds().size.x;
    EXPECT_GT(one, 0);
    EXPECT_NEAR(three, 3 * one, one * 0.2f) << "tags take no room";
    t->characterSize = 0.04f;
    EXPECT_NEAR(t->bounds().size.x, 2 * three, three * 0.05f);
    // 80 × 0.04 / 10 = 0.32 units, times 1.2 for the line spacing, is 0.384; the tolerance of 0.15
    // allows for the font's own metrics.
    EXPECT_NEAR(t->bounds().size.y, 80 * 0.04f * 0.1f * 1.2f, 0.15f) << "a line is about fontSize × characterSize / 10 high";
}

TEST_F(PresentTest, BuiltMeshesDrawTheirMaterialTextureMirroredAndMasked) {
    AddMainCamera(Hex("#000000"));
    auto picture = Texture::Create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, x < 4 ? Hex("#FF0000") : Hex("#00FF00"));
    GameObject* g = GameObject::Create("Page");
    auto* f = g->AddComponent<MeshFilter>();
    // The quad is 4 units, 160 pixels, wide, from x = 240 to 400. The samples 40 pixels either
    // side of the centre fall at u = 0.25 and 0.75, the middle of each colour.
    f->mesh->vertices = {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}};
    f->mesh->triangles = {2, 1, 0, 0, 3, 2};
    f->mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    f->mesh->RecalculateNormals();
    auto* mr = g->AddComponent<MeshRenderer>();
    mr->material()->SetMainTexture(picture);
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(320 - 40, 200), Hex("#FF0000")));
    EXPECT_TRUE(Near(Pixel(320 + 40, 200), Hex("#00FF00")));
    // The texture coordinate becomes u × scale + offset: 0.25 turns into -0.25 + 1 = 0.75, so the
    // left sample reads the green half.
    mr->material()->SetMainTextureScale({-1, 1});
    mr->material()->SetMainTextureOffset({1, 0});
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(320 - 40, 200), Hex("#00FF00"))) << "scale (-1, 1) and offset (1, 0) mirror the picture";
    // Back to the plain mapping, so that the mask checks start from red on the left and green on
    // the right.
    mr->material()->SetMainTextureScale({1, 1});
    mr->material()->SetMainTextureOffset({0, 0});
    auto mask = Texture::Create(2, 2);
    // Only the left column is painted white; the right one is left as created and counts as clear.
    mask->SetPixel(0, 1, Color::white());
    mask->SetPixel(0, 0, Color::white());
    mr->material()->SetTexture("_MaskTex", mask);
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(320 - 40, 200), Hex("#FF0000")));
    EXPECT_TRUE(Near(Pixel(320 + 40, 200), Hex("#000000"))) << "the mask's clear half hides the picture";
    // The mask has an offset apart from the picture's. The right sample reads it at 0.75 - 0.5 =
    // 0.25, the white column, and the left one at -0.25, where the picture must be hidden.
    mr->material()->SetTextureOffset("_MaskTex", {-0.5f, 0});
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(320 - 40, 200), Hex("#000000"))) << "a moved mask moves the cut";
    EXPECT_TRUE(Near(Pixel(320 + 40, 200), Hex("#00FF00")));
}

TEST_F(PresentTest, AVeryLongTextIsDrawnSmallerInsteadOfTakingGigabytes) {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* g = GameObject::Create("Scroll");
    auto* t = g->AddComponent<TextMesh>();
    t->fontSize = 80;
    t->characterSize = 0.1f;
    // 20000 letters at this size run to more than 1000 units, over 40000 pixels. Bounds are read
    // after the drawing, so a reduction made for the picture would show if it leaked into the
    // world size.
    t->text = std::string(20000, 'a');
    DrawFrame();
    EXPECT_GT(t->bounds().size.x, 1000.f) << "its size in the world stays what it is";
}

// Gradients and large shapes are drawn from pictures kept between frames: each change of
// colour, size or place must still show, and a gradient wider than the screen is drawn whole.
TEST_F(PresentTest, KeptShapePicturesFollowColourSizeAndPlace) {
    AddMainCamera(Hex("#000000"));
    GameObject* sky = GameObject::Create("Sky");
    auto* g = sky->AddComponent<SpriteRenderer>();
    g->shape = SpriteShape::Gradient;
    g->size = {60, 4};  // 2400 × 160 pixels, rows 120 to 280
    g->color = Hex("#204080");
    g->gradientColor = Hex("#E0C040");
    DrawFrame();
    // Sampled one row inside the top edge and, below, just inside the bottom one, where the colour
    // is still close to the pure end colour. The top takes gradientColor, the bottom color.
    EXPECT_TRUE(Near(Pixel(5, 121), Hex("#E0C040"))) << Pixel(5, 121);
    EXPECT_TRUE(Near(Pixel(635, 278), Hex("#204080"))) << Pixel(635, 278);
    // Each channel is the mean of the two ends: 20 and E0 give 80, 40 and C0 give 80, 80 and 40
    // give 60, in hexadecimal.
    EXPECT_TRUE(Near(Pixel(320, 200), Hex("#808060"), 0.05f)) << "halfway, halfway between: " << Pixel(320, 200);
    EXPECT_TRUE(Near(Pixel(320, 110), Hex("#000000")));

    g->gradientColor = Hex("#FF0000");
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(5, 121), Hex("#FF0000"))) << "a new top colour shows: " << Pixel(5, 121);

    g->size = {60, 2};  // rows 160 to 240
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(320, 150), Hex("#000000"))) << "a lower gradient leaves the old rows";
    EXPECT_TRUE(Near(Pixel(320, 161), Hex("#FF0000"))) << Pixel(320, 161);

    // Its left edge comes on screen at x = 100: the picture is made as wide as what shows.
    sky->transform()->SetPosition({30 - 5.5f, 0, 0});
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(95, 200), Hex("#000000"))) << Pixel(95, 200);
    EXPECT_TRUE(Near(Pixel(105, 239), Hex("#204080"))) << Pixel(105, 239);
    EXPECT_TRUE(Near(Pixel(635, 161), Hex("#FF0000"))) << Pixel(635, 161);
    // Hidden so that the gradient cannot cover the card at the centre pixel.
    sky->SetActive(false);

    // A rounded card wider than the screen.
    GameObject* card = GameObject::Create("Card");
    auto* c = card->AddComponent<SpriteRenderer>();
    c->shape = SpriteShape::RoundedRectangle;
    c->size = {20, 4};  // 800 × 160
    c->color = Hex("#40C040");
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(320, 200), Hex("#40C040")));
    c->color = Hex("#4040C0");
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(320, 200), Hex("#4040C0"))) << "a new colour shows";
    // The card shrinks from rows 120 to 280 to rows 160 to 240, so row 130 was inside it before
    // and must now be background.
    c->size = {20, 2};
    DrawFrame();
    EXPECT_TRUE(Near(Pixel(320, 130), Hex("#000000"))) << "a smaller card leaves its old place";
}

// Pictures that cover every pixel they land on are copied without blending: one that is made
// or tinted translucent afterwards must blend again, at its own size and scaled.
TEST_F(PresentTest, OpaqueCopiesReplaceWhatIsBelowAndTranslucentOnesStillBlend) {
    AddMainCamera(Hex("#000000"));
    auto* ground = GameObject::Create("Ground")->AddComponent<SpriteRenderer>();
    ground->shape = SpriteShape::Rectangle;
    ground->size = {20, 12};
    ground->color = Hex("#00FF00");
    ground->sortingOrder = -1;
    auto picture = Texture::Create(80, 80);
    // Repaints the whole texture in place. The sprite made below keeps using this same texture, so
    // a new alpha has to be noticed without a new sprite.
    auto paint = [&](float alpha) {
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) picture->SetPixel(x, y, Color(1, 0, 0, alpha));
        picture->Apply();
    };
    auto* s = GameObject::Create("Picture")->AddComponent<SpriteRenderer>();
    s->SetSprite(Sprite::Create(picture, Rect(0, 0, 80, 80)));
    auto* sky = GameObject::Create("Sky")->AddComponent<SpriteRenderer>();
    sky->shape = SpriteShape::Gradient;
    sky->size = {20, 1};
    sky->transform()->SetPosition({0, 3, 0});  // rows 60 to 100, across the screen
    sky->sortingOrder = 1;
    struct Case {
        float size, tint, paint;
        const char* want;
    };
    // Translucency comes in two ways, from the renderer's tint or from the texture's own pixels.
    // Half red over green gives 80 in both channels. The last row repeats the first, to show that
    // a picture made opaque again covers fully.
    const Case cases[] = {
        {2, 1, 1, "#FF0000"},     {2, 0.5f, 1, "#808000"}, {2, 1, 0.5f, "#808000"},
        {3.5f, 1, 1, "#FF0000"},  {3.5f, 0.5f, 1, "#808000"}, {3.5f, 1, 0.5f, "#808000"},
        {2, 1, 1, "#FF0000"},
    };
    for (const Case& c : cases) {
        paint(c.paint);
        s->size = {c.size, c.size};  // 80 pixels: the picture's own size; 140: a scaled copy
        s->color = Color(1, 1, 1, c.tint);
        // Equal end colours make the gradient a flat blue that follows the tint but not the paint.
        // It ends at row 100 and the picture starts at row 130 at its largest, so the two never
        // mix.
        sky->color = sky->gradientColor = Color(0, 0, 1, c.tint);
        DrawFrame();
        EXPECT_TRUE(Near(Pixel(320, 200), Hex(c.want))) << "size " << c.size << ", tint " << c.tint << ", paint " << c.paint
                                                        << ": " << Pixel(320, 200);
        EXPECT_TRUE(Near(Pixel(20, 80), c.tint < 1 ? Hex("#008080") : Hex("#0000FF"))) << "a gradient of alpha " << c.tint;
    }
}
