/*
 * Loads a sheet, a picture, a font and a template and reads values back from the resulting
 * objects, then checks the geometry of a line and the life of particles. The tests share the
 * PresentTest fixture, and the particle test moves time on by stepping the fixture's engine.
 * Nothing here compares screen pixels: colours are read from the textures themselves and sizes
 * from bounds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/Font.h"
#include "support/PresentFixture.h"

using namespace vl;

TEST_F(PresentTest, SheetsPicturesAndFontsLoadByKey) {
    auto sheet = Resources::Load<SpriteAtlas>("Sprites/present/Sheet");
    ASSERT_TRUE(sheet);
    // The count is asserted, not just expected, because the next line indexes the first sprite.
    ASSERT_EQ(sheet->sprites().size(), 2u);
    EXPECT_EQ(sheet->sprites()[0]->name(), "mot");
    auto boite = sheet->GetSprite("boite_b");
    ASSERT_TRUE(boite);
    EXPECT_FLOAT_EQ(boite->size().x, 1.f) << "32 pixels at 32 per unit";
    EXPECT_TRUE(boite->pivot() == Vector2(0, 0));
    EXPECT_EQ(sheet->GetSprite("nope"), nullptr);

    // The whole picture under the same key is a sprite too.
    auto whole = Resources::Load<Sprite>("Sprites/present/Sheet");
    ASSERT_TRUE(whole);
    EXPECT_FLOAT_EQ(whole->rect().width, 64.f);
    EXPECT_TRUE(Near(whole->texture()->GetPixel(40, 5), Hex("#0000FF")));

    GameObject* g = GameObject::Create("Box");
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->SetAtlas(sheet);
    EXPECT_TRUE(sr->SetSpriteByName("mot"));
    EXPECT_EQ(sr->spriteName(), "mot");
    EXPECT_FALSE(sr->SetSpriteByName("missing"));
    EXPECT_EQ(sr->sprite()->name(), "mot") << "a missing frame leaves the sprite as it was";

    // PNG encoding and decoding give the same picture back; other bytes give none.
    std::string png = whole->texture()->EncodeToPNG();
    auto back = Texture::LoadImage(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 64);
    EXPECT_TRUE(Near(back->GetPixel(3, 3), Hex("#FF0000")));
    EXPECT_EQ(Texture::LoadImage("not a picture"), nullptr);

    auto font = Resources::Load<Font>("Prefabs/Fonts/present/Round");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->size(), 40);
    EXPECT_EQ(font->files().front(), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_EQ(Resources::Load<Font>("Prefabs/present/Plain"), nullptr) << "a template that is no font";
    EXPECT_NE(font->Face(0, 30), nullptr);
    // FileFor gives an index into the font's file list, and the expected one is the last, so the
    // emoji face has to stay at the end of that list.
    EXPECT_EQ(font->FileFor(U'🦫', 30), font->fileCount() - 1) << "emoji come from the emoji face";
}

namespace {
// Reads its sibling renderer's size while the object wakes, before the renderer's own start-up.
struct BoundsAtWake : Component {
    static void Describe(Describer<BoundsAtWake>&) {}
    void Awake() override { size = GetComponent<SpriteRenderer>()->bounds().size; }
    Vector3 size;
};
VL_COMPONENT(BoundsAtWake)
}  // namespace

TEST_F(PresentTest, AFrameNamedInTheDataHasItsSizeBeforeTheRendererWakes) {
    // The order of the components matters: BoundsAtWake stands before SpriteRenderer so that it
    // wakes first. Swapped, the test would no longer show that the size is known before the
    // renderer wakes.
    auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "Plank", "components": [
        {"type": "BoundsAtWake"},
        {"type": "SpriteRenderer", "fields": {"atlas": "Sprites/present/Sheet", "spriteName": "boite_b", "size": [2, 1]}}]})"),
                                "plank");
    GameObject* plank = Object::Instantiate(*t);
    ASSERT_NE(plank, nullptr);
    // The size in the data wins over the picture's own: boite_b alone is 1 unit wide, so a width
    // of 2 comes from the size field.
    EXPECT_FLOAT_EQ(plank->GetComponent<BoundsAtWake>()->size.x, 2.f);
    EXPECT_FLOAT_EQ(plank->GetComponent<BoundsAtWake>()->size.y, 1.f);
}

TEST_F(PresentTest, LinesAndParticles) {
    GameObject* g = GameObject::Create("Stroke");
    auto* line = g->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-1, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    // Index 5 is past the count of 2, so this call is dropped and does not lengthen the line.
    line->SetPosition(5, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_TRUE(line->GetPosition(1) == Vector3(1, 0, 0));
    line->SetWidth(0.5f, 0.5f);
    // The points are 2 apart and half the width is added at each end: 2 + 0.25 + 0.25 = 2.5.
    EXPECT_NEAR(line->bounds().size.x, 2.5f, 1e-4f);
    line->SetPositionCount(3);
    EXPECT_TRUE(line->GetPosition(2) == Vector3(0, 0, 0));

    GameObject* fx = GameObject::Create("Sparkles");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Cleared before the first step, so the emitter is still idle after it and the burst from Emit
    // is counted alone.
    ps->playOnAwake = false;
    ps->emissionRate = 30;
    ps->startLifetime = 0.5f;
    engine->Step();
    EXPECT_FALSE(ps->isPlaying());
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 10);
    engine->StepSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0) << "particles live their lifetime";
    ps->Play();
    // 30 a second for 0.3 seconds is about 9 particles, none yet at the 0.5 second lifetime; the
    // bound of 5 leaves room for frame rounding.
    engine->StepSeconds(0.3);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_GT(ps->particleCount(), 5);
    ps->Stop();
    // Particles already out may live up to 0.5 seconds after Stop, so the stopped state is checked
    // once 0.6 have passed.
    engine->StepSeconds(0.6);
    EXPECT_TRUE(ps->isStopped());
}
