// The word panel's server lookup against the fake server: the request, a
// record, "ko", a server error and a reply that comes after the loader gave up.
#include <gtest/gtest.h>

#include "interaction/ScriptTooltip.h"
#include "learner/KidState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIInput.h"
#include "recording/ScriptRecordManager.h"
#include "recording/ScriptWordPanel.h"
#include "server/RequestFixture.h"
#include "services/ContentManager.h"
#include "services/LocalizedLabel.h"

namespace {
// Replies are set for this prefix and requests add the word to it, so one reply covers a lookup of
// any word.
const std::string kPrefix = "/api/words/fr/";
// The word is pasted in without escaping, so it must not contain characters such as & or <, which
// would make the reply invalid XML.
std::string Item(const std::string& word) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><item><word>" + word + "</word><from>gift</from></item>";
}
}  // namespace

class WordLookup : public RequestTest {
protected:
    // The child signs in before the scene loads, so the screen starts with that child and a token
    // to send. ContentManager is reset here and again in TearDown, so that its state does not pass
    // between tests.
    void SetUp() override {
        RequestTest::SetUp();
        ContentManager::ResetForTests();
        kid = SignIn("Lou");
        ASSERT_TRUE(engine->LoadScene("SceneRecordWords"));
        engine->StepFrames(2);
        screen = vl::GameObject::Find("RecordWords")->GetComponent<ScriptRecordManager>();
        panel = screen->wordGridView->GetComponent<ScriptWordPanel>();
    }
    void TearDown() override {
        ContentManager::ResetForTests();
        RequestTest::TearDown();
    }
    // Goes round the text field: the panel looks up whatever the screen holds as its current word.
    // The call returns before the reply is in, so a test has to step frames until something
    // changes.
    void LookUp(const std::string& word) {
        screen->currentWord = word;
        panel->CreateNewWord();
    }
    bool LoaderShown() const { return screen->loader->activeSelf(); }
    // Rows carry their word as object name. A row that exists but is switched off does not count.
    bool HasRow(const std::string& word) const {
        vl::Transform* t = screen->wordGridView->transform()->Find(word);
        return t && t->gameObject()->activeSelf();
    }
    KidDataPtr kid;
    ScriptRecordManager* screen = nullptr;
    ScriptWordPanel* panel = nullptr;
};

TEST_F(WordLookup, ARecordFromTheServerJoinsTheLetterBoxAndTheList) {
    server->Reply(kPrefix, Item("zèbre"));
    LookUp("zèbre");
    EXPECT_TRUE(LoaderShown());
    ASSERT_TRUE(StepUntil([&] { return !kid->state->LetterBox().empty(); }));
    auto got = server->requests();
    // Fatal because got[0] is read next; the exact count also rules out a repeated request.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    // Compared in readable form, with the plain è and not its percent codes.
    EXPECT_EQ(got[0].path, kPrefix + "zèbre");
    EXPECT_EQ(got[0].query, "token=" + Token);
    EXPECT_FALSE(LoaderShown());
    EXPECT_EQ(kid->state->LetterBox()[0]->word, std::optional<std::string>("zèbre"));
    EXPECT_TRUE(HasRow("zèbre"));
    EXPECT_FALSE(vl::Log::Contains(vl::LogLevel::Info, Token)) << "the address with its token stays out of the log";
    EXPECT_FALSE(vl::Log::Contains(vl::LogLevel::Warning, Token));
    EXPECT_FALSE(vl::Log::Contains(vl::LogLevel::Error, Token));
}

TEST_F(WordLookup, KoAServerErrorAndALateReplyAddNothing) {
    server->Reply(kPrefix, "<?xml version=\"1.0\"?><ko/>");
    LookUp("zzyzx");
    // A refused word adds no row and no entry, so the loader going away is the sign to wait for.
    ASSERT_TRUE(StepUntil([&] { return !LoaderShown(); }));
    EXPECT_TRUE(kid->state->LetterBox().empty());
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "??"));

    server->Reply(kPrefix, "down", 503);
    LookUp("zzyzx");
    ASSERT_TRUE(StepUntil([&] { return !LoaderShown(); }));
    EXPECT_TRUE(kid->state->LetterBox().empty());
    auto* tip = screen->InfoTooltip->GetComponentInChildren<LocalizedLabel>(true);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->key, "addWord.offline");

    // No reply within 10 s: the loader goes, and the reply that comes after is dropped.
    server->NeverAnswer(kPrefix);
    LookUp("zèbre");
    // Third after the two lookups above. Waiting for it makes sure the request has reached the
    // server before the ten seconds are stepped.
    ASSERT_TRUE(server->WaitForRequests(3));
    engine->StepSeconds(10.1);
    EXPECT_FALSE(LoaderShown());
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "ScriptWordPanel :: Timeout"));
    // The held request gets a perfectly good record, so an empty letter box can be due only to its
    // lateness.
    server->Reply(kPrefix, Item("zèbre"));
    server->ReleaseHeld();
    // The flag going down marks the late reply as consumed. Checking the letter box sooner would
    // pass even if the reply were still on its way.
    ASSERT_TRUE(StepUntil([&] { return !panel->ignoreNextWordTimeOut; }));
    EXPECT_TRUE(kid->state->LetterBox().empty());

    // The next lookup is read as usual.
    LookUp("zèbre");
    ASSERT_TRUE(StepUntil([&] { return !kid->state->LetterBox().empty(); }));
    EXPECT_TRUE(HasRow("zèbre"));
}
