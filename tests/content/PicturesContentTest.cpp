// The pictures of the build: twenty illustrated words drawn through the
// engine show their pictures, and the mole is drawn from its shapes.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "learner/WordDB.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "services/WordPictures.h"
#include "support/PresentFixture.h"

using namespace vl;

class Pictures : public PresentTest {
protected:
    // The roots are cleared after the base call, so any that the base class adds are dropped as
    // well.
    void Customize(EngineOptions& o) override {
        PresentTest::Customize(o);
        o.assetRoots.clear();
    }
    // Pixels of the picture's area that differ from the card behind it.
    int PicturePixels(GameObject* picture) {
        // Screen points count y upwards while Pixel counts rows downwards, so y is turned over
        // against the image height of 400: a point at y 250 is read at row 150.
        Vector3 s = Camera::main()->WorldToScreenPoint(picture->transform()->position());
        int cx = static_cast<int>(s.x), cy = 400 - static_cast<int>(s.y);
        int n = 0;
        // Offsets from -12 to 12 in steps of 3 give 9 by 9, that is 81 samples. The result counts
        // samples and not all pixels, so a caller asking for more than 20 wants at least 21 of the
        // 81 to differ from the card.
        for (int dy = -12; dy <= 12; dy += 3)
            for (int dx = -12; dx <= 12; dx += 3)
                if (!Near(Pixel(cx + dx, cy + dy), Hex("#FFF4D6"))) ++n;
        return n;
    }
};

TEST_F(Pictures, TwentyIllustratedWordsShowTheirPictures) {
    ASSERT_TRUE(engine->LoadScene("SceneWordGallery"));
    // The pictures are judged from rendered pixels, so a frame has to be drawn before
    // PicturePixels reads any.
    DrawFrame();
    engine->renderer()->SavePng(Artefact("word_gallery.png"));
    int shown = 0;
    for (GameObject* g : GameObject::AllObjects(false)) {
        if (g->name() != "Picture") continue;
        auto* p = g->GetComponent<ScriptWordPicture>();
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(WordPictures::EmojiFor(p->word).empty()) << p->word;
        EXPECT_GT(PicturePixels(g), 20) << p->word << " shows no picture";
        ++shown;
    }
    // The exact count also keeps the test from passing through an empty loop when no object is
    // named "Picture".
    EXPECT_EQ(shown, 20);
}

TEST_F(Pictures, EveryIllustratedWordOfTheDatabaseHasAPictureAndTheMoleIsDrawn) {
    auto text = Resources::LoadText("WordData");
    ASSERT_NE(text, nullptr);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text->text().c_str()));
    WordDB db;
    ASSERT_TRUE(db.ReadXml(doc.child(WordDB::XML_ROOT)));
    // Only words marked as illustrated must have an emoji; the others may go without one.
    for (const auto& w : db.words)
        if (w->illustrated) EXPECT_FALSE(WordPictures::EmojiFor(w->Text()).empty()) << w->Text();

    auto mole = Resources::Load<Template>("Prefabs/Characters/Mole");
    ASSERT_NE(mole, nullptr);
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    // The camera stands back on the z axis and the mole is placed at the origin, so the mole's
    // middle falls on the pixel read below.
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 2;
    Object::Instantiate(*mole, Vector3{0, 0, 0});
    DrawFrame();
    engine->renderer()->SavePng(Artefact("mole.png"));
    Color centre = Pixel(320, 200);
    // The middle pixel may fall on either of two shades, so both are accepted, each within a
    // tolerance of 0.15.
    EXPECT_TRUE(Near(centre, Hex("#A97C62"), 0.15f) || Near(centre, Hex("#C79A80"), 0.15f)) << "the mole's snout and belly";
}
