#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "learner/AccountManager.h"
#include "platform/device/VideoPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneLoader.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "support/ContentFixture.h"

using namespace vl;
namespace fs = std::filesystem;

namespace {

KidDataPtr Kid(const char* name, KidFlagUpdate flag = KidFlagUpdate::STATE_NONE) {
    auto k = std::make_shared<KidData>();
    k->firstname = name;
    k->SetFlagUpdate(flag);
    return k;
}

void WriteAccount(const std::string& path, std::vector<KidDataPtr> kids) {
    UserData u;
    u.kids = std::move(kids);
    ASSERT_TRUE(FileManager::SerializeData(u, path));
}

void Truncate(const std::string& path) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
}

}  // namespace

class BootScene : public ContentEngineTest {
protected:
    void SetUp() override {
        ContentEngineTest::SetUp();
        AccountManager::SimulateProcessRestartForTests();
    }
    // Plays the boot scene to its end and gives the scene it opened.
    std::string Boot(const char* scene = "BootFixture") {
        EXPECT_TRUE(engine->LoadScene(scene));
        engine->StepSeconds(5);
        return SceneLoader::ActiveSceneName();
    }
};

TEST_F(BootScene, NoSaveFileOpensTheIntroAndWritesTheAccount) {
    EXPECT_EQ(Boot(), "NewIntro");
    EXPECT_TRUE(AccountManager::IsUserDataCorrectlySaved());
}

TEST_F(BootScene, OnlyDeletedChildrenOpenTheIntro) {
    WriteAccount(ConstantPath::PATH_USER_DATA(), {Kid("Léo", KidFlagUpdate::STATE_DELETE)});
    EXPECT_EQ(Boot(), "NewIntro");
}

TEST_F(BootScene, LiveChildrenOpenTheMainScene) {
    WriteAccount(ConstantPath::PATH_USER_DATA(), {Kid("Léo"), Kid("Zoé", KidFlagUpdate::STATE_DELETE)});
    EXPECT_EQ(Boot(), "CoreFixture");
}

TEST_F(BootScene, ATruncatedSaveIsReplacedByTheKeptProfile) {
    WriteAccount(ConstantPath::PATH_USER_DATA(), {Kid("Léo")});
    Truncate(ConstantPath::PATH_USER_DATA());
    WriteAccount(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN(), {Kid("Inès")});
    EXPECT_EQ(Boot(), "CoreFixture");
    auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->kids);
    ASSERT_EQ(saved->kids->size(), 1u);
    EXPECT_EQ(saved->kids->front()->firstname, "Inès");
}

TEST_F(BootScene, ATruncatedSaveAndKeptProfileLeadToTheFallbackScene) {
    WriteAccount(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN(), {Kid("Inès")});
    Truncate(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN());
    WriteAccount(ConstantPath::PATH_USER_DATA(), {Kid("Léo")});
    Truncate(ConstantPath::PATH_USER_DATA());
    EXPECT_EQ(Boot(), "TransitionB");
    EXPECT_FALSE(fs::exists(ConstantPath::PATH_USER_DATA())) << "the unreadable save is deleted";
}

TEST_F(BootScene, AnEmptySceneNameIsAnErrorAndLoadsNothing) {
    WriteAccount(ConstantPath::PATH_USER_DATA(), {Kid("Léo")});
    EXPECT_EQ(Boot("BootNoNames"), "BootNoNames");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Please fill nextSceneWithFileData in the editor"));
}

TEST_F(BootScene, ATouchSkipsTheMovie) {
    ASSERT_TRUE(engine->LoadScene("BootFixture"));
    engine->StepFrames(10);
    ASSERT_TRUE(VideoPlayer::isPlaying()) << "the movie plays";
    auto* input = engine->GetSystem<InputSystem>();
    ASSERT_NE(input, nullptr);
    input->InjectMouseButton(0, true, {640, 400});
    engine->StepFrames(2);
    input->InjectMouseButton(0, false, {640, 400});
    engine->StepFrames(10);
    EXPECT_TRUE(VideoPlayer::skipped());
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "NewIntro");
}

TEST(BootApp, AFreshStartOpensTheIntroAndAStartWithAChildOpensTheGarden) {
    std::string dir = ::testing::TempDir() + "velloram-boot-" + std::to_string(::getpid());
    fs::remove_all(dir);
    auto run = [&] {
        std::string out = dir + ".out";
        std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --seconds 6 --data-dir " + dir + " > " + out + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(run().find("active scene NewIntro"), std::string::npos);
    ASSERT_TRUE(fs::exists(dir + "/DataFile.xml"));

    auto saved = FileManager::DeserializeData<UserData>(dir + "/DataFile.xml");
    ASSERT_NE(saved, nullptr);
    saved->kids = std::vector<KidDataPtr>{Kid("Léo")};
    ASSERT_TRUE(FileManager::SerializeData(*saved, dir + "/DataFile.xml"));
    EXPECT_NE(run().find("active scene SceneMenu"), std::string::npos);
    fs::remove_all(dir);
}
