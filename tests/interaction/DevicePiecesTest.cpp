/*
 * Covers three components that deal with the device: screenshots moved into the gallery, the
 * single owner of the back key, and an offset for screens with safe zones. The screenshot tests
 * fix the wall clock and redirect the gallery, then request a picture and step frames until the
 * component's flag shows that it arrived. The other two use the plain engine fixture and mostly
 * check that nothing changes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "interaction/HandleAndroidBack.h"
#include "interaction/MoveOnIPhoneX.h"
#include "interaction/ScreenshotController.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Files.h"
#include "platform/device/Gallery.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneLoader.h"
#include "support/EngineFixture.h"

using namespace vl;
namespace fs = std::filesystem;

class GalleryScreenshots : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        using namespace std::chrono;
        // The clock takes microseconds since the epoch. This moment, read as UTC, is the
        // 2020-03-14_09-26-53 in the file names that the tests expect.
        WallClock::Set(duration_cast<microseconds>((sys_days{year{2020} / March / 14} + 9h + 26min + 53s).time_since_epoch()).count(), 0);
        gallery = (dataDir / "Pictures" / "Velloram").string();
        Gallery::SetFolder(gallery);
        shooter = GameObject::Create("Parents")->AddComponent<ScreenshotController>();
        engine->Step();
    }
    // Clock and gallery folder are set through static calls and not on this fixture's engine, so
    // they are put back here to keep them from reaching the next test.
    void TearDown() override {
        WallClock::Reset();
        Gallery::SetFolder("");
        EngineTest::TearDown();
    }
    // Frames until `tookScreen` shows; -1 when it never does.
    int FramesUntilTaken(int limit = 20) {
        for (int i = 1; i <= limit; ++i) {
            engine->Step();
            if (shooter->tookScreen) return i;
        }
        return -1;
    }
    std::string gallery;
    ScreenshotController* shooter = nullptr;
};

TEST_F(GalleryScreenshots, APictureNamedFromTheClockLandsInTheGalleryAndASecondInThatSecondGetsASuffix) {
    // The request only starts the work. The file can be checked once tookScreen has shown, which
    // is why each request is followed by stepping.
    shooter->TakeScreen();
    ASSERT_GT(FramesUntilTaken(), 0);
    std::string first = gallery + "/velloram_2020-03-14_09-26-53.png";
    EXPECT_TRUE(Files::Exists(first));
    EXPECT_FALSE(Files::Exists(DataFolder::Path() + "/velloram_2020-03-14_09-26-53.png")) << "moved, not copied";
    EXPECT_TRUE(Log::Contains("ScreenshotController :: added to the gallery: " + first));
    engine->Step();
    EXPECT_FALSE(shooter->tookScreen) << "set for one frame";

    // The clock still reads the same second, so the plain name is taken and the second picture
    // gets _1.
    shooter->TakeScreen();
    ASSERT_GT(FramesUntilTaken(), 0);
    EXPECT_TRUE(Files::Exists(gallery + "/velloram_2020-03-14_09-26-53_1.png"));

    // Two asked in the same frame never share a name.
    shooter->TakeScreen();
    shooter->TakeScreen();
    // Steps a fixed number of frames because the flag cannot tell whether one or both of the
    // pictures are done.
    engine->StepFrames(20);
    EXPECT_TRUE(Files::Exists(gallery + "/velloram_2020-03-14_09-26-53_2.png"));
    EXPECT_TRUE(Files::Exists(gallery + "/velloram_2020-03-14_09-26-53_3.png"));
    // One plain name and the suffixes _1, _2 and _3 make four, so no picture has overwritten
    // another.
    EXPECT_EQ(Gallery::Pictures().size(), 4u);
}

TEST_F(GalleryScreenshots, AGalleryThatCannotBeMadeKeepsThePictureInTheDataFolder) {
    // A file where the gallery folder should go.
    std::string blocker = DataFolder::Path() + "/not-a-folder";
    // A folder cannot be created beneath a regular file, so making the gallery fails whatever
    // rights the test runs with.
    ASSERT_TRUE(Files::WriteBytes(blocker, "x"));
    Gallery::SetFolder(blocker + "/Camera");
    shooter->TakeScreen();
    // The flag stands for a picture in the gallery, not for one taken: it stays unset through all
    // 20 frames although the file exists in the data folder.
    EXPECT_EQ(FramesUntilTaken(), -1);
    EXPECT_TRUE(Files::Exists(DataFolder::Path() + "/velloram_2020-03-14_09-26-53.png"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "the picture stays at"));
}

TEST_F(EngineTest, TheBackKeyHasOneOwnerAcrossLoadsAndChangesNothing) {
    ASSERT_TRUE(engine->LoadScene("CoreFixture"));
    auto* keeper = GameObject::Create("AndroidBack")->AddComponent<HandleAndroidBack>();
    // The second owner's component goes away: only its object is looked at afterwards.
    GameObject* twin = GameObject::Create("AndroidBackAgain");
    twin->AddComponent<HandleAndroidBack>();
    engine->StepFrames(2);
    EXPECT_EQ(HandleAndroidBack::instance(), keeper);
    EXPECT_EQ(twin->GetComponent<HandleAndroidBack>(), nullptr) << "the second owner steps aside";
    // Counted after the second owner has gone, so that its removal is not mistaken for an effect
    // of the key.
    size_t objects = engine->objectCount();
    // Press and release are both queued before the next frame, and the four frames after them
    // leave time for a late reaction, such as a scene change, to show.
    InputSystem::Current()->InjectKey(KeyCode::Escape, true);
    InputSystem::Current()->InjectKey(KeyCode::Escape, false);
    engine->StepFrames(4);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "CoreFixture");
    EXPECT_EQ(engine->objectCount(), objects);
    // A different scene from the first, so the keeper can only still be the instance if it
    // survived the change.
    ASSERT_TRUE(engine->LoadScene("PreferenceSwitch"));
    engine->Step();
    EXPECT_EQ(HandleAndroidBack::instance(), keeper) << "kept across the load";
}

TEST_F(EngineTest, WithoutSafeZonesMoveOnIPhoneXStaysPut) {
    auto* go = GameObject::Create("TopBar");
    go->transform()->SetLocalPosition({10, 300, 0});
    go->AddComponent<MoveOnIPhoneX>()->moveBy = {0, -40};
    engine->Step();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(10, 300, 0));
    EXPECT_TRUE(Log::Contains("MoveOnIPhoneX :: HasSafeZones = false"));
}
