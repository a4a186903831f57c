/*
 * Drives TextureLoader against an HTTPS server on loopback, with engine frames stepped by hand,
 * and checks the line layout made by Utilities::ArrangeObjects. The fixture gives each test a new
 * loader and a fresh data folder. A download test starts its server, names the server's authority
 * to Http and only then asks for the image. The server answers on its own thread, so the tests
 * step or sleep before they look at the texture or the file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/GameObject.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Http.h"
#include "platform/device/Image.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UITexture.h"
#include "services/FileManager.h"
#include "services/TextureLoader.h"
#include "services/Utilities.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttps.h"

using namespace vl;
namespace fs = std::filesystem;

namespace {
std::string Png(int w, int h) {
    Image img;
    img.Reset(w, h);
    std::string out;
    EXPECT_TRUE(img.EncodePng(out));
    return out;
}
}  // namespace

class TextureLoading : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // EngineTest::SetUp has removed any older folder of this name, so this makes sure one
        // exists before a test hands it to LoopbackHttps.
        fs::create_directories(dataDir);
        loader = GameObject::Create("photo")->AddComponent<TextureLoader>();
    }
    void TearDown() override {
        // The authority is static state of Http and would outlive the test, so it is cleared
        // before the data folder is deleted.
        Http::SetCAFile("");
        EngineTest::TearDown();
    }
    // Gives up silently after 2000 rounds, at least 4 seconds of sleep, so callers must check the
    // condition again. It is tested before each step: one that already holds costs no frame.
    void Until(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    UITexture* canvas() { return loader->gameObject()->GetComponent<UITexture>(); }
    TextureLoader* loader;
};

TEST_F(TextureLoading, DownloadsOnceKeepsAPngAndShowsTheCachedCopyAfterwards) {
    loader->gameObject()->AddComponent<UITexture>();
    loader->canvas = canvas();
    // Before the server: its handler counts here until the server has stopped.
    int hits = 0;
    LoopbackHttps https(dataDir.string());
    https.server().Get("/spot.png", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(Png(8, 4), "image/png");
    });
    https.Start();
    Http::SetCAFile(https.caFile());
    std::string folder = DataFolder::Path() + "/imgUser/";
    loader->LoadImage(https.url("/spot.png"), "spot.png", folder);
    Until([&] { return canvas()->mainTexture != nullptr; });
    // Ends the test if the wait ran out, since the next check dereferences the texture.
    ASSERT_NE(canvas()->mainTexture, nullptr);
    EXPECT_EQ(canvas()->mainTexture->width(), 8);
    EXPECT_TRUE(fs::exists(folder + "spot.png"));

    // Without this the second wait would end at once on the texture left by the first load.
    canvas()->mainTexture = nullptr;
    loader->LoadImage(https.url("/spot.png"), "spot.png", folder);
    Until([&] { return canvas()->mainTexture != nullptr; });
    EXPECT_NE(canvas()->mainTexture, nullptr);
    EXPECT_EQ(hits, 1) << "the second time comes from the device";
}

TEST_F(TextureLoading, RefusesNamesThatAreNotPlainFilesAndAddressesThatAreNotHttps) {
    std::string folder = DataFolder::Path() + "/imgUser/";
    loader->LoadImage("https://example.invalid/x.png", "../DataFile.xml", folder);
    // Looked for before any frame is stepped, so the refusal has to be logged within the call
    // itself.
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "not a plain file name"));
    loader->LoadImage("http://example.invalid/x.png", "x.png", folder);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "only https"));
    loader->LoadImage("", "", "");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Cannot load an image, some params are empty"));
    engine->StepFrames(3);
    EXPECT_FALSE(fs::exists(folder + "x.png"));
}

TEST_F(TextureLoading, ADestroyedLoaderWritesNothing) {
    LoopbackHttps https(dataDir.string());
    https.server().Get("/slow.png", [&](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content(Png(4, 4), "image/png");
    });
    https.Start();
    Http::SetCAFile(https.caFile());
    std::string folder = DataFolder::Path() + "/imgUser/";
    loader->LoadImage(https.url("/slow.png"), "slow.png", folder);
    // Destroyed while the handler still sleeps its 200 ms, so the reply comes after the loader's
    // end. The 400 ms sleep lets it arrive and the five frames let a completion be delivered
    // before the folder is checked.
    Object::Destroy(loader->gameObject());
    engine->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    engine->StepFrames(5);
    EXPECT_FALSE(fs::exists(folder + "slow.png"));
}

TEST_F(TextureLoading, ArrangeObjectsFillsCentredLinesAndPutsATooWideObjectAlone) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({0, 10, 0});
    std::vector<GameObject*> objs;
    for (float w : {2.f, 2.f, 2.f, 9.f, 1.f}) {
        GameObject* g = GameObject::Create("o");
        g->AddComponent<BoxCollider>()->size = {w, 1, 1};
        objs.push_back(g);
    }
    Utilities::ArrangeObjects(objs, 5.f, parent, 0.5f, 0.25f);
    // Line 0: 2 + 0.5 + 2 = 4.5 wide, centred; line 1: the third; line 2: the 9-wide one alone; line 3: the last.
    EXPECT_FLOAT_EQ(objs[0]->transform()->position().x, -2.25f + 1.f);
    // The left edge is -2.25 + 2 + 0.5 = 0.25, and half the box's width puts its centre at 1.25.
    EXPECT_FLOAT_EQ(objs[1]->transform()->position().x, -2.25f + 2.5f + 1.f);
    EXPECT_FLOAT_EQ(objs[0]->transform()->position().y, 10.f);
    // Each line drops by the box height plus the gap, 1 + 0.25.
    EXPECT_FLOAT_EQ(objs[2]->transform()->position().y, 10.f - 1.25f);
    EXPECT_FLOAT_EQ(objs[3]->transform()->position().x, 0.f);
    EXPECT_FLOAT_EQ(objs[3]->transform()->position().y, 10.f - 2.5f);
    EXPECT_FLOAT_EQ(objs[4]->transform()->position().y, 10.f - 3.75f);
}
