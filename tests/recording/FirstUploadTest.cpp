// The first connection's upload of the parents' recordings: the probe on a
// plain-http loopback page, the preference, and the uploads on the fake server.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "learner/KidState.h"
#include "platform/core/GameObject.h"
#include "platform/device/Prefs.h"
#include "recording/FirstConnexion.h"
#include "server/RequestFixture.h"
#include "services/AppSettings.h"
#include "support/LoopbackHttp.h"

namespace fs = std::filesystem;

// Serves the connection probe from a loopback HTTP page and the game's own requests from the
// fixture's fake server, then runs the FirstConnexion component through whole starts. A test
// arranges the probe's status and page, the children's words and their recordings, calls
// StartOnce, and reads the preference, the probe count and the uploads received. The status and
// the counter are atomic because the page handler reads and writes them while the test body runs.
// The page text is a plain string, so it may change only between starts, when no probe is being
// answered.
class FirstUpload : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        probe.server().Get("/page", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status.load();
            res.set_content(page, "text/html");
            ++probes;
        });
        probe.Start();
        AppSettings::OverrideProbeURLForTests(probe.url("/page"));
    }
    void TearDown() override {
        // The probe's handler reads the page and counters below: it must be done first.
        probe.Stop();
        AppSettings::OverrideProbeURLForTests(std::nullopt);
        RequestTest::TearDown();
    }
    // One garden start: the component, the probe's answer and the queued uploads.
    void StartOnce() {
        int before = probes.load();
        vl::GameObject* go = vl::GameObject::Create("FirstConnexion");
        go->AddComponent<FirstConnexion>();
        engine->StepFrames(1);
        // The count is compared with its value before this start, so a second start waits for its
        // own probe. Once the preference is set no probe comes, and the second half of the
        // condition ends the wait at once.
        StepUntil([&] { return probes.load() > before || vl::Prefs::GetInt(FirstConnexion::kPreference) != 0; }, 50);
        // The handler raises the count before its reply has left, so the component still has to
        // receive the answer and send its uploads. Destroying the object without these rounds
        // would cut that short.
        for (int i = 0; i < 20; ++i) FakeGameServer::Settle(*engine);
        vl::Object::DestroyImmediate(go);
    }
    static void Recording(const std::string& word) {
        fs::create_directories(ConstantPath::PATH_PARENTS_SOUNDS());
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk when the helper returns.
        std::ofstream(ConstantPath::getParentsSoundPath(word, "wav")) << "RIFF";
    }
    static WordDataPtr Word(const std::string& text) {
        auto w = std::make_shared<WordData>();
        w->word = text;
        w->from = WordData::GIFT;
        return w;
    }
    size_t Uploads() const { return server->requestsTo("/api/recordedSound").size(); }

    LoopbackHttp probe;
    std::string page = "<!doctype html><html itemscope itemtype=\"http://schema.org/WebPage\"><head>";
    std::atomic<int> status{200};
    std::atomic<int> probes{0};
};

TEST_F(FirstUpload, NoRealConnectionLeavesThePreferenceForTheNextStart) {
    SignIn();
    status = 299;
    StartOnce();
    EXPECT_EQ(vl::Prefs::GetInt(FirstConnexion::kPreference), 0) << "299 is not an answer";
    status = 200;
    page = "<html><body>Welcome to the hotel wifi, please log in</body></html>";
    StartOnce();
    EXPECT_EQ(vl::Prefs::GetInt(FirstConnexion::kPreference), 0) << "a page without the marker";
    // Two probes for two starts: the first failure left the preference at 0, so the second start
    // asked again.
    EXPECT_EQ(probes.load(), 2);
    EXPECT_EQ(Uploads(), 0u);
}

TEST_F(FirstUpload, SignedOutThePassIsSpentAndNothingIsEverUploaded) {
    AccountManager::Shared().SetCurrentKid(AccountManager::Shared().CreateLocalKid("Lou"));
    // The word is both in a box and recorded, so the absence of uploads below comes from being
    // signed out and not from having nothing to send.
    AccountManager::Shared().CurrentKid()->state->LetterBox().push_back(Word("zébulon"));
    Recording("zébulon");
    StartOnce();
    EXPECT_EQ(vl::Prefs::GetInt(FirstConnexion::kPreference), 1);
    SignIn();
    StartOnce();
    EXPECT_EQ(probes.load(), 1) << "no second probe once the pass is spent";
    EXPECT_EQ(Uploads(), 0u);
}

TEST_F(FirstUpload, SignedInEachRecordedWordIsUploadedOnce) {
    KidDataPtr lina = SignIn("Lina");
    KidDataPtr tom = AccountManager::Shared().CreateLocalKid("Tom");
    lina->state->LetterBox().push_back(Word("zébulon"));
    tom->state->WordBox().push_back(Word("zébulon"));
    tom->state->WordBox().push_back(Word("chat"));  // the game's own voice: no recording
    Recording("zébulon");
    StartOnce();
    EXPECT_EQ(vl::Prefs::GetInt(FirstConnexion::kPreference), 1);
    ASSERT_TRUE(StepUntil([&] { return Uploads() >= 1; }));
    // Waiting for one upload would not reveal a second one, so further rounds give a duplicate
    // time to arrive before the exact count.
    for (int i = 0; i < 10; ++i) FakeGameServer::Settle(*engine);
    auto sent = server->requestsTo("/api/recordedSound");
    ASSERT_EQ(sent.size(), 1u) << "two children, one word: one upload";
    EXPECT_EQ(sent[0].Json()["name"], "zébulon");
    StartOnce();
    EXPECT_EQ(Uploads(), 1u) << "once per installation";
}
