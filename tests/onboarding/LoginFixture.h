/*
 * Gives the sign-in tests a known starting state and helpers to prepare, drive and inspect the
 * screens. The KeepPlayed helpers write what a signed-out player leaves behind and run before the
 * scene that reads it is opened. Widget helpers find objects by path and call their components
 * directly, without simulated touches. Helpers that look at saved children read the file each
 * time, so they report what was written and not what the account holds in memory.
 */
#pragma once
// The sign-in screens over the fake server: a child played before sign-in
// (kept as "NotLoggedInDataFile.xml", as the entry points leave it), the
// scene's widgets by path, and frames stepped until a condition holds.
#include <filesystem>
#include <string>

#include "interaction/SceneManager.h"
#include "learner/AccountManager.h"
#include "learner/KidState.h"
#include "learner/UserData.h"
#include "learner/WordData.h"
#include "onboarding/ScriptLogin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/DeviceLanguage.h"
#include "platform/device/Prefs.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "server/RequestFixture.h"
#include "server/TaskList.h"
#include "server/TovrinAnalytics.h"
#include "services/ConstantPath.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"
#include "services/LocalizedLabel.h"

// A derived fixture that overrides SetUp or TearDown has to call the version here, as the settings
// below are static and would pass from one test to the next.
class LoginTest : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        ContentManager::ResetForTests();
        // Fixes the language so that expected label texts do not depend on the machine. The
        // network override below serves the same end, and a test may replace it.
        vl::DeviceLanguage::SetOverride("fr_FR");
        vl::DeviceInfo::SetReachabilityOverride(vl::NetworkReachability::ReachableViaLocalAreaNetwork);
        // A login mode left by an earlier test would otherwise choose the panel of the next one.
        vl::Prefs::DeleteAll();
        TovrinAnalytics::ResetForTests();
    }
    void TearDown() override {
        vl::DeviceInfo::ResetReachabilityOverride();
        ContentManager::ResetForTests();
        TovrinAnalytics::ResetForTests();
        RequestTest::TearDown();
    }

    // A child played before sign-in with `words` words in the box, kept as the
    // entry points keep it (the save file is gone).
    KidDataPtr KeepPlayedChild(const std::string& name = "Lina", int words = 2) {
        auto kid = std::make_shared<KidData>();
        kid->firstname = name;
        kid->SetFlagUpdate(KidFlagUpdate::STATE_CREATE);
        static const char* names[] = {"chat", "zzbidule", "lune", "zzmachin"};
        for (int i = 0; i < words; ++i) {
            auto w = std::make_shared<WordData>();
            // Cycles through the four names, so a fifth word would be "chat" again.
            w->word = names[i % 4];
            kid->state->AddWordInWordBox(w);
        }
        UserData u;
        u.kids = std::vector<KidDataPtr>{kid};
        u.currentKid = kid;
        EXPECT_TRUE(FileManager::SerializeData(u, ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN()));
        // With the child safely in the kept file, the normal save and the account in memory are
        // dropped, so the next access starts as a new launch would.
        AccountManager::DeleteUserData();
        AccountManager::SimulateProcessRestartForTests();
        // This is the object that was written, not the one later loaded from the file, so changes
        // made to it do not reach the account.
        return kid;
    }
    // One event kept before sign-in.
    static void KeepPlayedEvent() {
        auto task = std::make_shared<Task>(ConstantRequest::URL_API() + "/events", ConstantRequest::POST_REQUEST,
                                           TypeTask::TASK_EVENTS, "{\"token\":null,\"event\":{\"type\":\"endLevel\"}}",
                                           std::string("{\"token\":null,\"event\":{\"type\":\"endLevel\"}}"), nullptr);
        task->state = ConstantRequest::STATE_ADD_IN_LIST;
        ASSERT_TRUE(NonLoggedRequestManager::Shared().Append(task));
    }
    // The login scene as an entry point opens it (`mode` 0: no panel asked for).
    void OpenLogin(int mode = 0) {
        // Stored before the scene loads, so that it is there when the scene starts. With 0 the key
        // is left as it is.
        if (mode) vl::Prefs::SetInt(ScriptLogin::LOGIN_MODE_KEY, mode);
        ASSERT_TRUE(engine->LoadScene("SceneLogin"));
        engine->StepFrames(1);
    }
    ScriptLogin* Login() {
        vl::GameObject* c = vl::GameObject::Find("Controller");
        return c ? c->GetComponent<ScriptLogin>() : nullptr;
    }

    // "A/B/C" from the roots of the loaded scenes.
    static vl::GameObject* At(const std::string& path) {
        for (vl::GameObject* g : vl::GameObject::AllObjects(true)) {
            // Builds the full path from the object upwards: "Count", then "KidList/Count", then
            // "UI/KidList/Count". The whole path must match, and where two objects share one, the
            // first found is returned.
            std::string full = g->name();
            for (vl::GameObject* p = g->parentObject(); p; p = p->parentObject()) full = p->name() + "/" + full;
            if (full == path) return g;
        }
        return nullptr;
    }
    // A missing object fails the test instead of passing for hidden, so a mistyped path cannot
    // satisfy an EXPECT_FALSE. An object under a hidden parent counts as hidden.
    static bool Shown(const std::string& path) {
        vl::GameObject* g = At(path);
        EXPECT_NE(g, nullptr) << path;
        return g && g->activeInHierarchy();
    }
    static void Type(const std::string& path, const std::string& text) {
        vl::GameObject* g = At(path);
        ASSERT_NE(g, nullptr) << path;
        g->GetComponent<vl::UIInput>()->SetValue(text);
    }
    static void Click(const std::string& path) {
        vl::GameObject* g = At(path);
        ASSERT_NE(g, nullptr) << path;
        // OnClick is called directly and would also work on a hidden button, so visibility is
        // checked first, as a user could not press it.
        ASSERT_TRUE(g->activeInHierarchy()) << path << " is hidden";
        g->GetComponent<vl::UIButton>()->OnClick();
    }
    static std::string Text(const std::string& path) {
        vl::GameObject* g = At(path);
        return g && g->GetComponent<vl::UILabel>() ? g->GetComponent<vl::UILabel>()->text : std::string("<none>");
    }
    // Scene changes can wait for answers or animations, hence the generous limit. When it runs out
    // the result is false, so callers assert on it.
    bool OnScene(const std::string& name) {
        return StepUntil([&] { return vl::SceneLoader::ActiveSceneName() == name; }, 900);
    }
    static bool Logged(const std::string& fragment) {
        for (const auto& line : vl::Log::History())
            if (line.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    // The paths of the requests, in order (queries left out).
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : server->requests()) out.push_back(r.path);
        return out;
    }
    static std::string SavedKidName() {
        auto u = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
        return u && u->currentKid && u->currentKid->firstname ? *u->currentKid->firstname : std::string("<none>");
    }
    // Returns 0 for a missing file or child as well as for an empty box, so a 0 alone does not
    // prove that the child was saved.
    static size_t SavedKidWords(const std::string& name) {
        auto u = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
        if (!u || !u->kids) return 0;
        for (const auto& k : *u->kids)
            if (k && k->firstname == name) return k->state ? k->state->WordBox().size() : 0;
        return 0;
    }

    // A plain character pointer, so callers wrap it in std::string before appending a panel name,
    // as in "UI/Interface/PanelMail".
    static constexpr const char* I = "UI/Interface/";
};
