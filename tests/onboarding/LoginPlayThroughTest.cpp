// The kept play-throughs of the login scene (tests/play/login*.txt): the real
// program, headless, offline (the build's placeholder server), with its
// frames kept in build/artefacts/ for a person to look at; and the same
// scripts in-process against the fake server, where they end in the garden.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "onboarding/LoginFixture.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "server/ThreadedJob.h"

namespace fs = std::filesystem;

namespace {

fs::path Script(const std::string& name) { return fs::path(VELLORAM_TEST_FIXTURES).parent_path() / "play" / (name + ".txt"); }

// The program's log after playing `name` from the login scene on an empty data folder.
std::string PlayOffline(const std::string& name, double seconds) {
    fs::path dir = fs::temp_directory_path() / ("velloram-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::path shots = fs::path(VELLORAM_APP_PATH).parent_path() / "artefacts" / name;
    fs::remove_all(shots);
    std::string out = (dir / "out.txt").string();
    // Real time: the failed transfer's answer must arrive at its real frame, inside the 20 s.
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --realtime --scene SceneLogin --input " +
                      Script(name).string() + " --data-dir " + (dir / "data").string() +
                      " --seconds " + std::to_string(seconds) + " --screenshot-every 0.5 " + shots.string() + " > " + out + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(out);
    std::string log((std::istreambuf_iterator<char>(in)), {});
    fs::remove_all(dir);
    return log;
}

bool Has(const std::string& log, const std::string& what) { return log.find(what) != std::string::npos; }

}  // namespace

class LoginPlayThrough : public LoginTest {
protected:
    // Plays the script in this process while the fake server answers.
    void PlayHere(const std::string& name, double seconds) {
        ASSERT_TRUE(engine->LoadScene("SceneLogin"));
        vl::InputScript script;
        std::string error;
        ASSERT_TRUE(script.LoadFile(Script(name).string(), &error)) << error;
        engine->GetSystem<vl::InputScriptPlayer>()->Play(script);
        const double end = vl::Time::time + seconds;
        while (vl::Time::time < end) {
            FakeGameServer::Settle(*engine);
            // A reply read on a worker is waited for on the wall clock, as a device
            // would spend those milliseconds, so a loaded machine runs the same play.
            for (int i = 0; i < 5000 && WorkerBusy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static bool WorkerBusy() {
        for (vl::GameObject* g : vl::GameObject::AllObjects(false))
            if (auto* c = g->GetComponent<ThreadChecker>())
                if (c->job && !c->job->IsDone()) return true;
        return false;
    }
};

TEST_F(LoginPlayThrough, OfflineTheExistingAccountFormEndsOnTheErrorPanelAndBackAtTheStart) {
    std::string log = PlayOffline("login", 13);
    EXPECT_TRUE(Has(log, "Connexion Clicked.")) << log;
    EXPECT_TRUE(Has(log, "Request complete 1 / ")) << log;
    EXPECT_TRUE(Has(log, "current Panel modeLoading")) << log;
    EXPECT_FALSE(Has(log, "secret-1")) << "the password stays out of the log";
    EXPECT_FALSE(Has(log, "parent@example.com"));
    EXPECT_FALSE(Has(log, "error: ")) << log;
    EXPECT_TRUE(Has(log, "active scene SceneLogin")) << log;
}

TEST_F(LoginPlayThrough, OfflineACreatedAccountFailsAndOkOpensTheExistingAccountForm) {
    std::string log = PlayOffline("login-create", 10.5);
    EXPECT_TRUE(Has(log, "Request complete 1 / ")) << log;
    EXPECT_FALSE(Has(log, "garden-77"));
    EXPECT_TRUE(Has(log, "active scene SceneLogin")) << log;
    EXPECT_FALSE(Has(log, "error: ")) << log;
}

TEST_F(LoginPlayThrough, OfflineAForgottenPasswordIsAskedForFromItsOwnPanel) {
    std::string log = PlayOffline("login-forgot", 10.5);
    EXPECT_TRUE(Has(log, "Request complete 7 / ")) << log;
    EXPECT_FALSE(Has(log, "login.shortPassword")) << "the link was hit, not the sign-in button";
    EXPECT_FALSE(Has(log, "error: ")) << log;
}

TEST_F(LoginPlayThrough, PlayingNowAsksForTheChildsNameThenOpensTheGarden) {
    std::string log = PlayOffline("login-playnow", 8);
    EXPECT_FALSE(Has(log, "is not in this build")) << log;
    EXPECT_TRUE(Has(log, "loaded scene SceneRecordChildFirst")) << log;
    EXPECT_LT(log.find("loaded scene SceneRecordChildFirst"), log.find("loaded scene SceneMenu")) << log;
    EXPECT_TRUE(Has(log, "active scene SceneMenu")) << log;
    EXPECT_FALSE(Has(log, "error: ")) << log;
}

TEST_F(LoginPlayThrough, AgainstTheServerTheSameScriptsSignInAndOpenTheGarden) {
    for (const char* name : {"login", "login-create"}) {
        SCOPED_TRACE(name);
        server.reset();
        server = std::make_unique<FakeGameServer>(dataDir.string());
        AccountManager::DeleteUserData();
        AccountManager::SimulateProcessRestartForTests();
        PlayHere(name, 14);
        EXPECT_EQ(vl::SceneLoader::ActiveSceneName(), "SceneMenu");
        EXPECT_TRUE(AccountManager::Shared().IsConnected());
        ASSERT_GE(server->requestsTo("/api/enter").size(), 1u);
        EXPECT_EQ(server->requestsTo("/api/enter").at(0).Json()["user"]["email"],
                  std::string(name) == "login" ? "parent@example.com" : "new.parent@example.com");
        EXPECT_EQ(SavedKidName(), AccountManager::Shared().DEFAULT_KID_NAME);
    }
}

TEST_F(LoginPlayThrough, WithoutAServerTheScriptShowsTheErrorAndEndsOnTheStartPanel) {
    ConstantRequest::SetURLForTests(std::string("https://127.0.0.1:9"));
    PlayHere("login", 13);
    ConstantRequest::SetURLForTests(server->url(""));
    EXPECT_EQ(vl::SceneLoader::ActiveSceneName(), "SceneLogin");
    EXPECT_TRUE(Logged("current Panel modeLoading"));
    EXPECT_TRUE(Shown(std::string(I) + "PanelStart"));
    EXPECT_TRUE(Login()->previousDisplay.empty());
    EXPECT_FALSE(FileManager::FileExists(ConstantPath::PATH_USER_DATA())) << "nothing saved, nothing to pass on";
}
