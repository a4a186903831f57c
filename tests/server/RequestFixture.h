#pragma once
// The request manager over the fake server, with a signed-in account when a
// test asks for one and the kept request files of tests/fixtures/requests.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "learner/UserData.h"
#include "server/EncodeJSON.h"
#include "server/RequestManager.h"
#include "server/ServerFixture.h"
#include "server/TaskList.h"
#include "services/ConstantPath.h"

class RequestTest : public ServerTest {
protected:
    static inline const std::string Token = "tok-secret-81";

    void SetUp() override {
        ServerTest::SetUp();
        RequestManager::ResetForTests();
    }
    void TearDown() override {
        // The watchers go with the engine, each waiting for its worker first.
        engine.reset();
        RequestManager::ResetForTests();
        ServerTest::TearDown();
    }

    // Signed in with one child of the device's, current and still to be created.
    KidDataPtr SignIn(const std::string& name = "Lina") {
        AccountManager& account = AccountManager::Shared();
        account.InitializeAccount(std::string("parent@example.com"), Token);
        KidDataPtr kid = account.CreateLocalKid(name);
        account.SetCurrentKid(kid);
        account.SaveUserData();
        return kid;
    }
    static void UseFixtureFiles() {
        const std::string dir = std::string(VELLORAM_TEST_FIXTURES) + "/requests/";
        std::filesystem::copy_file(dir + "requestsCache.xml", ConstantPath::PATH_CACHE_REQUESTS(),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(dir + "NotLoggedInRequests.xml", ConstantPath::PATH_REQUESTS_NOT_LOGGED_IN(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Steps frames (waiting on the wall clock for replies, never spending frame time on it) until `done`.
    template <class P>
    bool StepUntil(P done, int tries = 200) {
        for (int i = 0; i < tries && !done(); ++i) {
            FakeGameServer::Settle(*engine);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The batch reply: `before` empty results, then a fetch of these children.
    void ReplyChainFetching(const std::string& kidsArray, int before) {
        std::string results = "[";
        for (int i = 0; i < before; ++i) results += "{\"body\":{}},";
        results += "{\"body\":" + FakeGameServer::Bodies::Fetch("parent@example.com", kidsArray) + "}]";
        server->Reply("/api/chain", FakeGameServer::Bodies::Chain(results));
    }
    // Lets a held request go with an ordinary answer, once the client has given up on it.
    void ReleaseLate(const std::string& path) {
        server->Reply(path, FakeGameServer::Bodies::Chain());
        server->ReleaseHeld();
    }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static int FileMode(const std::string& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return -1;
        return static_cast<int>(st.st_mode & 0777);
    }
};
