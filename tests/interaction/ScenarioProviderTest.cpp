/*
 * Loads scenario files through the shared ScenarioProvider and checks what a lookup by key, file
 * and tag gives back. GetScenarioItem searches the current file when it is given no file name, and
 * a failed load leaves none current. Files loaded with the keep flag are cached until unloaded and
 * can be searched by name. Because the provider is shared between tests, the fixture resets it
 * before and after each one.
 */
#include <gtest/gtest.h>

#include "interaction/ScenarioProvider.h"
#include "platform/core/Log.h"
#include "support/ContentFixture.h"

using namespace vl;

class ScenarioFiles : public ContentEngineTest {
protected:
    void SetUp() override {
        ContentEngineTest::SetUp();
        ScenarioProvider::ResetForTests();
    }
    void TearDown() override {
        ScenarioProvider::ResetForTests();
        ContentEngineTest::TearDown();
    }
    ScenarioProvider& provider() { return ScenarioProvider::Shared(); }
    static std::string FirstValue(const std::shared_ptr<Scenario>& s) {
        return s && !s->Action.empty() ? s->Action[0]->valueField() : "<none>";
    }
};

TEST_F(ScenarioFiles, TalksAreFoundByKeyAndTagWithTheFirstGroupOfAKeyDeciding) {
    ASSERT_NE(provider().LoadActionRessourceFile("scenarios/provider", false), nullptr);
    struct Case {
        const char* key;
        const char* tag;
        const char* firstValue;
    } cases[] = {
        {"level1intro", "default", "talk_hello"},   // the stored "Default" is lower-cased
        {"level1intro", "", "talk_hello"},          // no tag: the current one, "default"
        {"level1intro", "fr", "talk_bravo"},        // "FR" lower-cased
        {"level1intro", "de", "talk_hello"},        // a missing tag falls back on "default"
        {"level2intro", "en", "english"},
        {"level2intro", "EN", "<none>"},            // the asked tag is taken as given
        {"level1advice", "en", "first"},
        {"level1advice", "fr", "<none>"},           // only the first group of the key is searched
        {"level1complete", "fr", "<none>"},         // neither the tag nor "default"
        {"level9intro", "default", "<none>"},
    };
    for (const auto& c : cases) {
        // The empty file name searches the current file, so the load above has to succeed before
        // the table means anything.
        auto s = provider().GetScenarioItem(c.key, "", c.tag);
        EXPECT_EQ(FirstValue(s), c.firstValue) << c.key << " / " << c.tag;
        if (s) EXPECT_EQ(s->Name, c.key);
    }
}

TEST_F(ScenarioFiles, ActionsReadTheirAttributesWithDefaultsAndNilEntriesAreSkipped) {
    ASSERT_NE(provider().LoadActionRessourceFile("scenarios/provider", false), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "skipped a nil Action"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "skipped a nil ScenarioData"));
    auto intro = provider().GetScenarioItem("level1intro", "", "");
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->IsSkipable);
    ASSERT_EQ(intro->Action.size(), 3u) << "the nil entry is not in the list";

    const auto& sound = *intro->Action[0];
    EXPECT_TRUE(sound.IsSound);
    EXPECT_FALSE(sound.IsEvent || sound.IsWait || sound.IsMovie || sound.IsAnimation);
    EXPECT_EQ(sound.Repeat, 1);
    EXPECT_EQ(intro->Action[0]->customParameters(), (std::vector<std::string>{"a", "b"}));

    const auto& wait = *intro->Action[1];
    EXPECT_TRUE(wait.IsWait) << "\"1\" is true";
    EXPECT_EQ(wait.Repeat, 3);
    EXPECT_EQ(wait.valueField(), "0.5");
    EXPECT_TRUE(intro->Action[1]->customParameters().empty());

    auto& event = *intro->Action[2];
    EXPECT_TRUE(event.IsEvent);
    EXPECT_FALSE(event.IsSound) << "\"0\" is false";
    EXPECT_FALSE(event.Value.has_value());
    // customParameters returns a reference to the stored list, so assigning to it changes what
    // HasParameter sees.
    event.customParameters() = {"wordSpeaker"};
    EXPECT_TRUE(event.HasParameter("wordSpeaker")) << "the parameters are kept once built";

    // This talk exists with an empty list, whereas asking for the same key with tag "fr" finds no
    // talk at all.
    EXPECT_FALSE(provider().GetScenarioItem("level1complete", "", "en")->Action.size());
}

TEST_F(ScenarioFiles, EachLoadReadsTheFileAfreshAndOnlyKeptFilesAreCached) {
    auto a = provider().LoadActionRessourceFile("scenarios/provider", false);
    auto b = provider().LoadActionRessourceFile("scenarios/provider", false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The actions must differ as well as the files, since the player writes progress such as
    // isFinished into them and a shared one would carry it into the next load.
    EXPECT_NE(a->Items[0]->scenario[0]->Action[0], b->Items[0]->scenario[0]->Action[0]);
    EXPECT_TRUE(provider().actionFiles.empty());

    auto kept = provider().LoadActionRessourceFile("scenarios/other", true);
    EXPECT_EQ(provider().LoadActionRessourceFile("scenarios/other", false), kept);
    // A kept file is searched by name without becoming current.
    provider().LoadActionRessourceFile("scenarios/provider", false);
    // Both files hold level1intro, so the value tells which one was searched: talk_goodbye comes
    // from the named file, talk_hello from the current one.
    EXPECT_EQ(FirstValue(provider().GetScenarioItem("level1intro", "scenarios/other", "")), "talk_goodbye");
    EXPECT_EQ(FirstValue(provider().GetScenarioItem("level1intro", "", "")), "talk_hello");
    provider().UnloadActionRessourceFile("scenarios/other");
    // After the unload the cache no longer answers, so the file is read again and gives a new
    // object.
    EXPECT_NE(provider().LoadActionRessourceFile("scenarios/other", false), kept);
}

TEST_F(ScenarioFiles, AFailedLoadLeavesNoCurrentFileSoNoEarlierExerciseSpeaks) {
    struct Case {
        const char* file;
        const char* error;
    } cases[] = {
        {"scenarios/missing", "ScenarioProvider :: LoadActionRessourceFile :: Cannot retrieve file scenarios/missing"},
        {"scenarios/broken", "ScenarioProvider :: LoadActionRessourceFile :: Cannot read file scenarios/broken : "},
        {"scenarios/badflag", "ScenarioProvider :: LoadActionRessourceFile :: Cannot read file scenarios/badflag : "},
    };
    for (const auto& c : cases) {
        // Each case first loads a good file and finds a talk in it, so that the failure has
        // something to clear. The history is emptied after that, so the errors looked for come
        // from this case.
        ASSERT_NE(provider().LoadActionRessourceFile("scenarios/other", false), nullptr);
        ASSERT_NE(provider().GetScenarioItem("level1intro", "", ""), nullptr);
        Log::ClearHistory();
        EXPECT_EQ(provider().LoadActionRessourceFile(c.file, false), nullptr) << c.file;
        // For files that cannot be read, only the fixed start of the message is compared, up to
        // the colon, because the reader's reason follows.
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.error)) << c.file;
        EXPECT_EQ(provider().currentActionRessource, nullptr) << c.file;
        EXPECT_EQ(provider().GetScenarioItem("level1intro", "", ""), nullptr) << c.file;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "ScenarioProvider :: GetActionItem :: null searchSource"));
    }
    // The history is cleared in each round, so only the last case is still in it: badflag has to
    // stay last in the table.
    EXPECT_TRUE(Log::Contains("IsSound does not read: \"yes\"")) << "the reader's reason is logged";

    // A file named in the call that does not load gives none too.
    EXPECT_EQ(provider().GetScenarioItem("level1intro", "scenarios/missing", ""), nullptr);
    Log::ClearHistory();
    EXPECT_EQ(provider().GetScenarioItem("", "", ""), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "ScenarioProvider :: GetScenarioItem called with a null or empty parameter p_actionName"));
}
