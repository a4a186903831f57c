/*
 * Plays the boot scene against save files in various states and checks which scene opens. Each
 * test writes, cuts short or leaves out the account file and the profile kept from before sign-in,
 * then boots and looks at the active scene, the files and the log. A readable save with a live
 * child leads to the main scene, none to the intro, and damaged files are repaired from the kept
 * profile or set aside. The last test does the same with the real executable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "learner/AccountManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/VideoPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneLoader.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "services/VideoManager.h"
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

// A failed ASSERT in this helper ends only the helper; the test that called it runs on and is
// marked as failed.
void WriteAccount(const std::string& path, std::vector<KidDataPtr> kids) {
    UserData u;
    u.kids = std::move(kids);
    ASSERT_TRUE(FileManager::SerializeData(u, path));
}

// The placeholder keeps a missing file from comparing equal to an empty one.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("(missing)");
}

// Leaves the first half of the file, which breaks the XML before its closing tags. The reader is
// closed by its own scope before the file is reopened for writing.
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
        // The account is shared by the process, so it has to be dropped for the boot to read the
        // file a test has just written.
        AccountManager::SimulateProcessRestartForTests();
    }
    // Plays the boot scene to its end and gives the scene it opened.
    std::string Boot(const char* scene = "BootFixture") {
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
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
    // A child flagged as deleted is still in the file but does not count, so the boot behaves as
    // if there were none.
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
    // Each file holds a different child, so the name found after the boot tells which one was
    // used.
    WriteAccount(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN(), {Kid("Inès")});
    EXPECT_EQ(Boot(), "CoreFixture");
    auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->kids);
    ASSERT_EQ(saved->kids->size(), 1u);
    EXPECT_EQ(saved->kids->front()->firstname, "Inès");
}

TEST_F(BootScene, ATruncatedSaveAndKeptProfileAreSetAsideAndLeadToTheFallbackScene) {
    WriteAccount(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN(), {Kid("Inès")});
    Truncate(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN());
    WriteAccount(ConstantPath::PATH_USER_DATA(), {Kid("Léo")});
    Truncate(ConstantPath::PATH_USER_DATA());
    // The damaged bytes are read before the boot, because it moves them aside and writes a fresh
    // account under the old name.
    const std::string save = Bytes(ConstantPath::PATH_USER_DATA());
    const std::string kept = Bytes(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN());
    EXPECT_EQ(Boot(), "TransitionB");
    EXPECT_EQ(Bytes(ConstantPath::PATH_USER_DATA() + ".unreadable"), save) << "nothing is deleted";
    EXPECT_EQ(Bytes(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN() + ".unreadable"), kept);
    EXPECT_TRUE(AccountManager::IsUserDataCorrectlySaved()) << "a fresh account is written beside them";
}

TEST_F(BootScene, ASaveWithAnotherRootIsRepairedFromTheKeptProfile) {
    UserData other;
    // The content is well-formed XML, but its root element is "KidData", so it does not read as an
    // account and counts as damaged.
    ASSERT_TRUE(FileManager::SerializeData(other, ConstantPath::PATH_USER_DATA(), "KidData"));
    WriteAccount(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN(), {Kid("Inès")});
    EXPECT_EQ(Boot(), "CoreFixture");
    auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
    ASSERT_TRUE(saved && saved->kids && saved->kids->size() == 1u);
    EXPECT_EQ(saved->kids->front()->firstname, "Inès");
    EXPECT_TRUE(fs::exists(ConstantPath::PATH_USER_DATA() + ".unreadable"));
}

TEST_F(BootScene, AMovieNameThatIsAPathIsRefusedAndTheBootGoesOn) {
    for (const char* path : {"../videoIntro.mp4", "/etc/passwd", "movies\\videoIntro.mp4", "..", ""}) {
        SCOPED_TRACE(path);
        // Without this, the error logged for an earlier name could satisfy the check for a later
        // one, above all for the empty name, whose message is a prefix of the others.
        Log::ClearHistory();
        ASSERT_TRUE(engine->LoadScene("BootFixture"));
        auto* boot = GameObject::Find("Boot")->GetComponent<VideoManager>();
        boot->path = path;  // set before the component's start
        engine->StepFrames(3);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, std::string("VideoManager :: not a movie name: ") + path));
        EXPECT_FALSE(VideoPlayer::isPlaying());
        // One second is enough to reach the next scene, since no movie plays.
        engine->StepSeconds(1);
        EXPECT_EQ(SceneLoader::ActiveSceneName(), "NewIntro");
    }
}

TEST_F(BootScene, AnEmptySceneNameIsAnErrorAndLoadsNothing) {
    WriteAccount(ConstantPath::PATH_USER_DATA(), {Kid("Léo")});
    // The scene stays where it is: a child is saved, but the scene to open for that case has no
    // name.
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
    // Press and release are set frames apart, so the press is seen before it ends.
    engine->StepFrames(2);
    input->InjectMouseButton(0, false, {640, 400});
    engine->StepFrames(10);
    EXPECT_TRUE(VideoPlayer::skipped());
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "NewIntro");
}

TEST(BootApp, AFreshStartOpensTheIntroAndAStartWithAChildOpensTheGarden) {
    // The process id keeps parallel runs of the tests out of each other's folder.
    std::string dir = ::testing::TempDir() + "velloram-boot-" + std::to_string(::getpid());
    fs::remove_all(dir);
    auto run = [&] {
        // The output goes beside the data folder, not inside it, because the shell opens this file
        // before the app has made the folder.
        std::string out = dir + ".out";
        std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --seconds 6 --data-dir " + dir + " > " + out + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(run().find("active scene NewIntro"), std::string::npos);
    ASSERT_TRUE(fs::exists(dir + "/DataFile.xml"));

    // The second start reuses the account the first one wrote and adds just a child, so the child
    // alone makes the difference between intro and garden.
    auto saved = FileManager::DeserializeData<UserData>(dir + "/DataFile.xml");
    ASSERT_NE(saved, nullptr);
    saved->kids = std::vector<KidDataPtr>{Kid("Léo")};
    ASSERT_TRUE(FileManager::SerializeData(*saved, dir + "/DataFile.xml"));
    EXPECT_NE(run().find("active scene SceneMenu"), std::string::npos);
    fs::remove_all(dir);
}
