// Play time survives the end of the game: a closed window, SIGTERM, and the
// teardown of the timer object.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <regex>

#include "learner/AccountManager.h"
#include "learner/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/scene/Resources.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "support/AppProcess.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

class PlayTimeAtQuit : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AccountManager::SimulateProcessRestartForTests();
    }
    static std::shared_ptr<UserData> Saved() {
        return FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
    }
    // Play time is booked only to a current child, so the tests below make one before they step
    // the clock.
    KidDataPtr CurrentChild() {
        AccountManager& account = AccountManager::Shared();
        auto kid = account.CreateLocalKid("Léa");
        account.SetCurrentKid(kid);
        return kid;
    }
};

}  // namespace

TEST_F(PlayTimeAtQuit, AClosedWindowBooksTheSessionBeforeTheTeardown) {
    CurrentChild();
    engine->StepSeconds(40);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run(), so the loop finds the quit event waiting; SDL_PushEvent returns 1 when
    // the event was added.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    engine->Run();
    EXPECT_TRUE(engine->quitPathRan());
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->currentKid, nullptr);
    EXPECT_GE(saved->currentKid->state->totalTime, 40u);
    EXPECT_EQ(saved->currentKid->state->lastSessionTime, 40u);

    // Destroying the engine takes the timer down after its 40 seconds were booked. A second
    // booking would write a session of 0 over them, so the file is read once more.
    engine.reset();
    saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->currentKid->state->lastSessionTime, 40u) << "the teardown books no empty session over it";
}

TEST_F(PlayTimeAtQuit, ADestroyedTimerBooksFromItsOwnCount) {
    auto kid = CurrentChild();
    engine->StepSeconds(12);
    vl::GameObject* timer = vl::GameObject::Find("Timer");
    ASSERT_NE(timer, nullptr);
    vl::Object::Destroy(timer);
    // Destroy takes effect with the frame that follows, so the booking is looked for only after
    // this step.
    engine->StepFrames(1);
    EXPECT_EQ(kid->state->lastSessionTime, 12u);
    EXPECT_EQ(kid->state->totalTime, 12u);
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->currentKid->state->totalTime, 12u);
}

// The real program, ended by SIGTERM as a session manager ends it.
TEST(PlayTimeAtQuitApp, SigtermBooksThePlayTime) {
    // The process id in the name keeps runs at the same time out of each other's folder.
    std::string dir = ::testing::TempDir() + "velloram-sigterm-" + std::to_string(::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // The save starts with old values that a booking must change: a total of 1000, a last
        // session of 7 and a date in 2020. The 7 must not enter the new total.
        UserData u;
        auto kid = std::make_shared<KidData>();
        kid->firstname = "Léo";
        kid->state->totalTime = 1000;
        kid->state->lastSessionTime = 7;
        kid->state->lastSessionDate = DateTime::FromParts(2020, 5, 4);
        u.kids = std::vector<KidDataPtr>{kid};
        u.currentKid = kid;
        ASSERT_TRUE(FileManager::SerializeData(u, dir + "/DataFile.xml"));
    }
    // The long --seconds value keeps the program from ending by itself before the signal. Its
    // output goes to a file beside the data folder, which is why the end removes both.
    AppProcess app({"--headless", "--seconds", "1000000", "--data-dir", dir}, dir + ".out");
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.WaitForOutput("loaded scene SceneMenu", 60)) << app.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    app.Signal(SIGTERM);
    // An exit code of 0 shows that the program caught the signal and shut down, where the default
    // action of SIGTERM would have killed it.
    EXPECT_EQ(app.Wait(), 0) << app.Output();
    std::string out = app.Output();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("ran ([0-9.]+) s of game time"))) << out;
    const double ran = std::stod(m[1]);

    auto saved = FileManager::DeserializeData<UserData>(dir + "/DataFile.xml");
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->currentKid, nullptr);
    const KidState& s = *saved->currentKid->state;
    EXPECT_GT(s.lastSessionDate.Year(), 2020) << "the session was booked at the signal";
    EXPECT_LE(s.lastSessionTime, ran);
    EXPECT_LT(ran - s.lastSessionTime, 10) << "the whole session after the boot's few seconds of movie";
    EXPECT_EQ(s.totalTime, 1000u + s.lastSessionTime);
    fs::remove_all(dir);
    fs::remove(dir + ".out");
}
