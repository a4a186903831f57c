/*
 * Drives the content download scene frame by frame against an HTTPS server on the loopback
 * address, and checks what it fetches, how it paces failures and when it opens the login. A test
 * registers handlers for the manifest and packs, starts the server, then calls Open, which loads
 * the scene, sets the manifest address and attaches a probe to the progress object. Until, For and
 * Watch then step the engine while server threads answer; the hit counters, the log and the
 * probe's list carry the results back. Expectations on delays are in game time, not real time.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "interaction/ScriptProgressBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Http.h"
#include "platform/scene/SceneLoader.h"
#include "services/ConstantPath.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"
#include "services/ScriptContentDownload.h"
#include "services/ScriptToggleDownloadingAssets.h"
#include "support/ContentFixture.h"
#include "support/LoopbackHttps.h"

using namespace vl;
namespace fs = std::filesystem;

namespace {

// Every "SetProgress" the progress object receives, with whether it was shown then.
struct ProgressSeen {
    float value;
    bool shown;
};
// Shared by the whole file because the engine creates the probe and the test holds no pointer to
// it. SetUp empties it, so a test sees its own messages alone.
std::vector<ProgressSeen> gProgress;

class ProgressProbe : public Component {
public:
    static void Describe(Describer<ProgressProbe>& d) { d.message("SetProgress", &ProgressProbe::SetProgress); }
    // Visibility is read at the moment of the message, since the scene may have changed by the
    // time a test looks at the list.
    void SetProgress(float v) { gProgress.push_back({v, gameObject()->activeInHierarchy()}); }
};
VL_COMPONENT(ProgressProbe)

std::string Fixture(const std::string& name) {
    // A fixture that cannot be opened gives an empty string rather than an error, so a wrong name
    // shows up later as a pack that does not match.
    std::ifstream in(std::string(VELLORAM_TEST_FIXTURES) + "/download/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A loopback port nobody listens on: connections are refused at once.
int ClosedPort() {
    // The socket is bound but never put in listening state, and is closed before the port number
    // is returned.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // The port stays zero from the initialiser, which asks the system to pick a free one at bind.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // The chosen port is known only after the bind, so the address is read back; it comes in
    // network byte order and is converted on return.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace

class DownloadScene : public ContentEngineTest {
protected:
    void SetUp() override {
        ContentEngineTest::SetUp();
        fs::create_directories(dataDir);
        ContentManager::SetDownloadEnabledForTests(true);
        gProgress.clear();
        // The server object must exist before the next line, which takes the CA file from it so
        // that Http can accept its certificate.
        https = std::make_unique<LoopbackHttps>(dataDir.string());
        Http::SetCAFile(https->caFile());
    }
    void TearDown() override {
        // Undoes SetUp before the base class tears down: the handlers use this fixture, and the CA
        // file and download switch would otherwise carry over into later tests.
        https.reset();
        Http::SetCAFile("");
        ContentManager::SetDownloadEnabledForTests(false);
        ContentEngineTest::TearDown();
    }

    // The packs of the current list, served as "/packs/<name>.pack".
    std::vector<ContentValueData> Packs(std::initializer_list<const char*> names) {
        std::vector<ContentValueData> out;
        // The second value is the pack's version, which becomes part of its folder on the device.
        for (const char* n : names) out.push_back({https->url(std::string("/packs/") + n + ".pack"), 1});
        return out;
    }
    static std::string Manifest(const std::vector<ContentValueData>& packs) {
        ContentManifestData m;
        ContentLocalizedData lists;
        // The same list goes to all three languages and to both resolutions, so a result does not
        // depend on the device language or the screen height.
        lists.fr = lists.es = lists.en = packs;
        m.android.emplace();
        m.android->hd = m.android->normal = lists;
        return FileManager::SerializeDataToString(m).value_or("");
    }
    void ServeManifest(const std::string& body) {
        // The handler runs later on a server thread, so it keeps its own copy of the body; the
        // counter it raises is atomic for the same reason.
        https->server().Get("/manifest.xml", [this, body](const httplib::Request&, httplib::Response& res) {
            ++manifestHits;
            res.set_content(body, "application/xml");
        });
    }
    void ServePack(const std::string& name) {
        https->server().Get("/packs/" + name + ".pack", [this, name](const httplib::Request&, httplib::Response& res) {
            // Counted before the fixture is read, so packHits tells how many requests came in,
            // whatever was sent back.
            ++packHits;
            res.set_content(Fixture(name + ".pack"), "application/octet-stream");
        });
    }
    std::string LocalPath(const ContentValueData& cvd) { return ContentManager::Shared().GetLocalPath(cvd); }
    void PutOnDevice(const ContentValueData& cvd, const std::string& bytes) {
        // An output stream does not create folders, so the parent is made first. The temporary
        // stream closes at the end of its statement, and the bytes are on disk before the scene
        // looks for them.
        fs::create_directories(fs::path(LocalPath(cvd)).parent_path());
        std::ofstream(LocalPath(cvd), std::ios::binary) << bytes;
    }

    void Open(const std::string& manifestURL) {
        // A failed assertion here leaves Open only, not the test that called it.
        ASSERT_TRUE(engine->LoadScene("SceneContentDownload"));
        controller = GameObject::Find("Controller")->GetComponent<ScriptContentDownload>();
        toggle = controller->GetComponent<ScriptToggleDownloadingAssets>();
        // Set after the load and before the next frame is stepped, so the first attempt already
        // uses this address and the probe misses no progress.
        controller->manifestURL = manifestURL;
        controller->progressDelegate->AddComponent<ProgressProbe>();
    }
    // Steps frames (giving the network worker a moment) until `done` or `seconds` of game time.
    void Until(const std::function<bool()>& done, double seconds) {
        // The limit is in game time, which moves on with each Step. Reaching it is not reported,
        // so callers check their condition again afterwards.
        double end = Time::time + seconds;
        // An empty function converts to false, which lets For pass none and run for the full time.
        while (Time::time < end && !(done && done())) {
            engine->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    void For(double seconds) { Until({}, seconds); }
    bool OnLogin() { return SceneLoader::ActiveSceneName() == "SceneLogin"; }
    // The first object of each list stands for the whole list here and in DownloadingShown.
    bool NetworkShown() { return toggle->inactiveWhileDownloading[0]->activeSelf(); }
    bool DownloadingShown() { return toggle->activeWhileDownloading[0]->activeSelf(); }

    // When each manifest attempt was seen, and when the network objects first came up.
    struct Timeline {
        // Game times, one per attempt, in order; index 5 is the sixth attempt.
        std::vector<double> attempts;
        double networkAt = -1;
        // Turns false if the loader is seen hidden in a frame before the network objects appear.
        bool loaderUntilThen = true;
        // The controller's failure count in the frame when the network objects first appeared, or
        // -1 if they never did.
        int netAttemptThen = -1;
    };
    Timeline Watch(const std::function<int()>& attempts, int count) {
        Timeline t;
        // Gives up after 60 seconds of game time, so a scene that stops trying yields a short list
        // instead of a hang.
        double end = Time::time + 60;
        while (Time::time < end && static_cast<int>(t.attempts.size()) < count) {
            // Attempts are recorded after the step and before the network check. Several seen in
            // one frame get the same time, and so does a network display first seen in that frame.
            engine->Step();
            while (static_cast<int>(t.attempts.size()) < attempts()) t.attempts.push_back(Time::time);
            if (t.networkAt < 0 && NetworkShown()) {
                t.networkAt = Time::time;
                t.netAttemptThen = controller->netAttempt;
            }
            // Tested after networkAt may have been set, so the loader is free to change from the
            // very frame in which the network objects appear.
            if (t.networkAt < 0 && !controller->loader->activeSelf()) t.loaderUntilThen = false;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return t;
    }
    static void ExpectPacedWithTheFlagAfterTheSixthFailure(const Timeline& t) {
        // Seven are needed because index 6 is read below.
        ASSERT_GE(t.attempts.size(), 7u);
        // Times are taken once per frame, so a gap may look slightly shorter than the real pause;
        // 0.02 seconds is allowed for that.
        for (size_t i = 1; i < t.attempts.size(); ++i)
            EXPECT_GE(t.attempts[i] - t.attempts[i - 1], ScriptContentDownload::RETRY_DELAY - 0.02)
                << "attempt " << i + 1 << ": every failure waits, after the fifth retry too";
        EXPECT_GT(t.networkAt, t.attempts[5]) << "five paused retries come first";
        EXPECT_LT(t.networkAt, t.attempts[6]) << "the sixth failure raises the network objects";
        // The display must come up when the count reaches the limit, neither a failure earlier nor
        // later.
        EXPECT_EQ(t.netAttemptThen, ScriptContentDownload::CONNEXION_ATTEMPTS);
        EXPECT_TRUE(t.loaderUntilThen) << "no manifest: the loader stays up";
    }

    std::unique_ptr<LoopbackHttps> https;
    // Raised on server threads and read by the test thread.
    std::atomic<int> manifestHits{0}, packHits{0};
    // Both belong to the loaded scene, not to the fixture, and Open sets them again each time it
    // loads one.
    ScriptContentDownload* controller = nullptr;
    ScriptToggleDownloadingAssets* toggle = nullptr;
};

TEST_F(DownloadScene, WithEveryPackPresentItSendsFullProgressThenOpensTheLogin) {
    auto packs = Packs({"one", "two"});
    ServeManifest(Manifest(packs));
    ServePack("one");
    ServePack("two");
    https->Start();
    // The packs are whole, so they pass as already downloaded; the handlers are there to count any
    // request that should not happen.
    PutOnDevice(packs[0], Fixture("one.pack"));
    PutOnDevice(packs[1], Fixture("two.pack"));

    Open(https->url("/manifest.xml"));
    Until([&] { return OnLogin(); }, 30);
    ASSERT_TRUE(OnLogin());
    // With nothing to fetch there are no intermediate values, just the final 1.
    ASSERT_EQ(gProgress.size(), 1u);
    EXPECT_EQ(gProgress[0].value, 1.f);
    EXPECT_TRUE(gProgress[0].shown) << "the progress object replaces the loader once the manifest is known";
    EXPECT_EQ(manifestHits, 1);
    EXPECT_EQ(packHits, 0) << "packs on the device are not fetched again";
    EXPECT_TRUE(FileManager::FileExists(ConstantPath::PATH_CONTENT_MANIFEST())) << "the manifest is saved";
    EXPECT_EQ(ContentManager::Shared().assetBundles.size(), 2u);
}

TEST_F(DownloadScene, ProgressOnTheThirdOfFourPacksAtHalfWayIsFiveEighths) {
    // Two packs done and half of the third make (2 + 0.5) / 4 = 0.625.
    auto packs = Packs({"one", "two", "three", "four"});
    ServeManifest(Manifest(packs));
    ServePack("one");
    ServePack("two");
    ServePack("four");
    // The third pack stops at half its bytes until the test has seen the progress.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    const std::string third = Fixture("three.pack");
    https->server().Get("/packs/three.pack", [&](const httplib::Request&, httplib::Response& res) {
        // The provider is called again with a growing offset until all bytes are sent: the first
        // call writes half, the next one waits and then writes the rest.
        res.set_content_provider(third.size(), "application/octet-stream",
                                 [&](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0) return sink.write(third.data(), third.size() / 2);
                                     std::unique_lock lock(m);
                                     // The wait ends by itself after 20 seconds, so a failing test
                                     // cannot hold the server thread for good.
                                     cv.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
                                     return sink.write(third.data() + offset, third.size() - offset);
                                 });
    });
    https->Start();
    auto letGo = [&] {
        std::lock_guard lock(m);
        release = true;
        cv.notify_all();
    };

    Open(https->url("/manifest.xml"));
    Until([&] { return !gProgress.empty() && std::fabs(gProgress.back().value - 0.625f) < 1e-4f; }, 30);
    // Evaluated before the release, because progress moves past 0.625 once the rest of the pack
    // arrives.
    bool sawHalfWay = !gProgress.empty() && std::fabs(gProgress.back().value - 0.625f) < 1e-4f;
    // Must come before the assertion: a failure there leaves the test, and the handler would still
    // be waiting.
    letGo();
    ASSERT_TRUE(sawHalfWay) << "last progress: " << (gProgress.empty() ? -1.f : gProgress.back().value);

    Until([&] { return OnLogin(); }, 30);
    ASSERT_TRUE(OnLogin());
    // Progress may repeat a value but must not go back when one pack ends and the next begins.
    for (size_t i = 1; i < gProgress.size(); ++i) EXPECT_GE(gProgress[i].value, gProgress[i - 1].value) << i;
    EXPECT_EQ(gProgress.back().value, 1.f);
    for (const auto& cvd : packs) {
        EXPECT_TRUE(FileManager::FileExists(LocalPath(cvd))) << cvd.url;
        EXPECT_FALSE(fs::exists(LocalPath(cvd) + ".tmp")) << "written beside, then renamed";
    }
    auto text = ContentManager::Shared().Load<TextAsset>("download/three");
    ASSERT_NE(text, nullptr) << "a downloaded pack is open for the lookup";
    EXPECT_EQ(text->text(), "pack three");
}

TEST_F(DownloadScene, ServerDownGivesFivePausedRetriesThenTheNetworkObjectsAtTheSamePace) {
    https->Start();
    Open("https://127.0.0.1:" + std::to_string(ClosedPort()) + "/manifest.xml");
    engine->Step();
    EXPECT_FALSE(controller->progressDelegate->activeSelf());
    // No server sees these attempts, so they are counted through the log line of each one. Nine of
    // them show that the pace holds well after the network objects appear.
    Timeline t = Watch([] { return static_cast<int>(Log::Count("Downloading https://127.0.0.1")); }, 9);
    ExpectPacedWithTheFlagAfterTheSixthFailure(t);

    // Sent as a message, by name, to the controller's object; it must clear the failure count as
    // well as switch the objects back.
    controller->gameObject()->SendMessage("RetryDownloadContent");
    engine->Step();
    EXPECT_EQ(controller->netAttempt, 0);
    EXPECT_FALSE(NetworkShown()) << "a retry brings the downloading objects back";
    EXPECT_TRUE(DownloadingShown());
}

TEST_F(DownloadScene, RepliesThatAreNotAManifestArePacedAndCounted) {
    // Guards the reply, which the test thread changes between cases while a server thread may be
    // reading it.
    std::mutex m;
    std::string reply;
    https->server().Get("/manifest.xml", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(m);
        res.set_content(reply, "text/html");
        ++manifestHits;
    });
    https->Start();
    struct Case {
        const char* name;
        std::string body;
    } cases[] = {
        {"a portal's login page", "<!DOCTYPE html><html><body>Sign in to the Wi-Fi</body></html>"},
        {"plain text", "Service unavailable"},
        {"a manifest cut short", Manifest(Packs({"one"})).substr(0, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block frees the lock before frames are stepped; held any longer, it would
            // block the handler.
            std::lock_guard lock(m);
            reply = c.body;
        }
        // Watch compares this counter with its own empty list, so it has to start from zero in
        // each case.
        manifestHits = 0;
        Open(https->url("/manifest.xml"));
        Timeline t = Watch([this] { return manifestHits.load(); }, 8);
        ExpectPacedWithTheFlagAfterTheSixthFailure(t);
        EXPECT_FALSE(FileManager::FileExists(ConstantPath::PATH_CONTENT_MANIFEST())) << "nothing is saved";
    }
}

TEST_F(DownloadScene, ABadReplyFallsBackToTheSavedManifestAfterThePause) {
    auto packs = Packs({"one"});
    PutOnDevice(packs[0], Fixture("one.pack"));
    // Manifest gives text, so it is parsed back into data and then stored at the path the scene
    // reads its saved manifest from.
    auto saved = FileManager::DeserializeDataFromString<ContentManifestData>(Manifest(packs));
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(FileManager::SerializeData(*saved, ConstantPath::PATH_CONTENT_MANIFEST()));
    ServeManifest("<html>portal</html>");
    https->Start();

    Open(https->url("/manifest.xml"));
    // Shorter than the pause after a failure, so the scene must still be waiting with its loader
    // up.
    For(1.8);
    EXPECT_FALSE(OnLogin());
    EXPECT_TRUE(controller->loader->activeSelf());
    Until([&] { return OnLogin(); }, 30);
    EXPECT_TRUE(OnLogin()) << "the saved manifest lists nothing missing";
    // One request in all: after the pause the saved copy is used instead of asking again.
    EXPECT_EQ(manifestHits, 1);
}

TEST_F(DownloadScene, APackThatDoesNotOpenIsDeletedAndFetchedAgainAfterAPause) {
    auto packs = Packs({"one"});
    ServeManifest(Manifest(packs));
    // The file exists but cannot be opened as a pack, so its presence alone must not count as
    // downloaded.
    PutOnDevice(packs[0], "not a pack at all");
    // The first copy sent is spoilt too; the second one is whole.
    https->server().Get("/packs/one.pack", [this](const httplib::Request&, httplib::Response& res) {
        // The counter is raised and compared in one step: request 1 gets filler bytes, later ones
        // get the real pack.
        res.set_content(++packHits == 1 ? std::string(10240, 'x') : Fixture("one.pack"), "application/octet-stream");
    });
    https->Start();

    Open(https->url("/manifest.xml"));
    Until([&] { return packHits == 1; }, 30);
    // Still within the pause that follows a failed attempt, so a second request by now would mean
    // that the pause was skipped.
    For(1.5);
    EXPECT_EQ(packHits, 1) << "a spoilt pack counts as a failed attempt, with its pause";
    Until([&] { return OnLogin(); }, 30);
    ASSERT_TRUE(OnLogin());
    EXPECT_EQ(packHits, 2);
    EXPECT_FALSE(fs::exists(LocalPath(packs[0]) + ".tmp"));
    auto text = ContentManager::Shared().Load<TextAsset>("download/one");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "pack one");
}

TEST_F(DownloadScene, ARetryAfterTheNetworkDialogFetchesThePacksStillMissing) {
    auto packs = Packs({"one", "two"});
    ServeManifest(Manifest(packs));
    ServePack("one");
    // Switched by the test thread while the handler may be running, hence atomic.
    std::atomic<bool> secondServed{false};
    https->server().Get("/packs/two.pack", [&](const httplib::Request&, httplib::Response& res) {
        if (!secondServed) {
            res.status = 503;
            return;
        }
        res.set_content(Fixture("two.pack"), "application/octet-stream");
    });
    https->Start();

    Open(https->url("/manifest.xml"));
    Until([&] { return NetworkShown(); }, 60);
    ASSERT_TRUE(NetworkShown());
    // Pack one stays counted although pack two kept failing, so the failures did not undo finished
    // work.
    EXPECT_EQ(controller->downloadedFiles, 1);
    secondServed = true;
    controller->gameObject()->SendMessage("RetryDownloadContent");
    Until([&] { return OnLogin(); }, 30);
    ASSERT_TRUE(OnLogin());
    EXPECT_TRUE(FileManager::FileExists(LocalPath(packs[1]))) << "the login opens only once every pack is there";
}

TEST_F(DownloadScene, ManifestAddressesThatCouldLeaveTheirPathAreRefused) {
    // A query is accepted, while dot segments, plain or percent-encoded in either letter case, are
    // refused, as are backslashes, spaces, schemes other than https and an empty host.
    struct Case {
        const char* url;
        bool fetchable;
    } cases[] = {
        {"https://content.example/prod/velloram/manifest.xml", true},
        {"https://content.example/manifest.xml?v=2", true},
        {"https://content.example/prod/../manifest.xml", false},
        {"https://content.example/prod/%2E%2e/manifest.xml", false},
        {"https://content.example/./manifest.xml", false},
        {"https://content.example/prod\\manifest.xml", false},
        {"https://content.example/a b.xml", false},
        {"http://content.example/manifest.xml", false},
        {"file:///etc/passwd", false},
        {"https:///manifest.xml", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ScriptContentDownload::IsFetchableAddress(c.url), c.fetchable) << c.url;

    // The manifest is served at the address the dotted path would collapse to, so zero hits proves
    // a refusal and not just a missing page.
    ServeManifest(Manifest({}));
    https->Start();
    Open(https->url("/packs/../manifest.xml"));
    For(2.5);
    EXPECT_EQ(manifestHits, 0) << "the server is never asked";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "ScriptContentDownload :: refused manifest address"));
    EXPECT_EQ(controller->netAttempt, 1) << "a refused address counts as a failed attempt";
    EXPECT_FALSE(OnLogin());
}

TEST_F(DownloadScene, WithDownloadSwitchedOffNothingIsFetched) {
    // Overrides the switch set in SetUp. The login must then open without a manifest, although one
    // is being served.
    ContentManager::SetDownloadEnabledForTests(false);
    ServeManifest(Manifest({}));
    https->Start();
    Open(https->url("/manifest.xml"));
    Until([&] { return OnLogin(); }, 30);
    EXPECT_TRUE(OnLogin());
    EXPECT_EQ(manifestHits, 0);
}
