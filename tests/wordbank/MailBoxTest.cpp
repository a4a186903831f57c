// The mail box and the seasonal words on the stepped clock: words that
// reach the box without a coin, their reports, their time line, and the
// faults mended (the boxed entry delivered, empty boxes, unknown names).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "exercises/ExerciseWordsFixture.h"
#include "learner/WordText.h"
#include "platform/core/Transform.h"
#include "platform/render/ScreenCapture.h"
#include <filesystem>
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "server/TaskList.h"
#include "services/AppSettings.h"
#include "wordbank/ScriptMailBoxManager.h"
#include "wordbank/SeasonalWords.h"

using vl::GameObject;
using vl::Log;

namespace {
// Opens the mail box and the seasonal scene with prepared letters, boxed words and seasons, then
// compares the word box, the selected word, the visible roots and the purchase events. Letters
// fills the letter box, Open loads a scene and runs the two frames in which a letter is delivered,
// and Boxed finds the resulting entry. Reports turns the queued requests back into Report values
// that can be compared as a whole. The boxes and the season have to be set before Open, since the
// scenes read them as they start.
struct Report {
    std::string kind, from, label;
    bool operator==(const Report&) const = default;
};
// Lets a failed comparison print a report in readable form, such as word/gift/lune.
std::ostream& operator<<(std::ostream& o, const Report& r) { return o << r.kind << "/" << r.from << "/" << r.label; }

class GiftWords : public ExerciseWordsTest {
protected:
    void TearDown() override {
        // The season override is static and would outlast the test, so both seasons are given back
        // before the base class takes its own state down.
        AppSettings::OverrideSeasonsForTests(std::nullopt, std::nullopt);
        ExerciseWordsTest::TearDown();
    }
    // The purchase events kept for sign-in, oldest first.
    static std::vector<Report> Reports() {
        std::vector<Report> out;
        for (const auto& task : NonLoggedRequestManager::Shared().Tasks()) {
            // A task without JSON is parsed as an empty object. Looking up its event type then
            // yields null, which differs from "purchase", so the task is skipped and nothing is
            // thrown.
            auto j = nlohmann::json::parse(task->Json().value_or("{}"));
            if (j["event"]["type"] != "purchase") continue;
            auto& d = j["event"]["data"];
            out.push_back({d["kind"], d["from"], d["label"]});
        }
        return out;
    }
    void Letters(const std::vector<std::string>& texts) {
        for (const auto& t : texts) {
            // The initial is taken as a character, not as a byte, because an accented first letter
            // takes more than one byte in UTF-8.
            auto w = wordfixture::Word(t, WordText::CharacterAt(t, 0));
            w->from = WordData::GIFT;
            kid->state->LetterBox().push_back(w);
        }
    }
    static GameObject* Root(const std::string& name) {
        for (GameObject* go : GameObject::AllObjects(true))
            if (go->name() == name && !go->transform()->parent()) return go;
        return nullptr;
    }
    void Open(const char* scene) {
        // A failed load ends this helper but not the test that called it, which goes on to its own
        // checks.
        ASSERT_TRUE(engine->LoadScene(scene));
        engine->StepFrames(2);
    }
    // Returns the box's own pointer, so comparing it with the selected word tests for the same
    // object and not just for the same text.
    static WordDataPtr Boxed(const std::string& text) {
        for (const auto& w : CurrentKidAccess::State()->WordBox())
            if (w->Text() == text) return w;
        return nullptr;
    }
};
}  // namespace

// Each opening takes one letter, the oldest first, which is why the scene is loaded anew for each
// word. The reports pile up over both openings, so the newest is read from the back.
TEST_F(GiftWords, TwoLettersComeOnTwoOpeningsEachBoxedReportedSavedAndOnItsTimeLine) {
    Letters({"bateau", "lapin"});
    for (const char* text : {"bateau", "lapin"}) {
        int saves = CurrentKidAccess::SaveCount();
        Open("SceneMailBox");
        ASSERT_NE(Boxed(text), nullptr) << text;
        EXPECT_EQ(words->wordSelected(), Boxed(text)) << "the time line works on the box entry";
        EXPECT_EQ(Boxed(text)->from, WordData::GIFT);
        EXPECT_GT(CurrentKidAccess::SaveCount(), saves);
        EXPECT_TRUE(Root("WordTimeLine")->activeSelf());
        EXPECT_FALSE(Root("BackButton")->activeSelf()) << "the time line's arrow is the way back";
        EXPECT_EQ(Reports().back(), (Report{"word", "gift", text}));
    }
    EXPECT_TRUE(kid->state->LetterBox().empty());
    EXPECT_EQ(Reports().size(), 2u);
    // Four words from the fixture and the two delivered.
    EXPECT_EQ(kid->state->WordBox().size(), 6u);
}

TEST_F(GiftWords, AnOwnedLetterOnlyShrinksTheLetterBox) {
    Letters({"lune"});
    // Kept before the opening so that the selected word can be shown to be the old entry and not
    // the letter's copy. The gift is still reported, although the box stays at four words.
    WordDataPtr own = Boxed("lune");
    Open("SceneMailBox");
    EXPECT_TRUE(kid->state->LetterBox().empty());
    EXPECT_EQ(kid->state->WordBox().size(), 4u);
    EXPECT_EQ(words->wordSelected(), own);
    EXPECT_EQ(Reports(), (std::vector<Report>{{"word", "gift", "lune"}}));
}

// Two fallbacks in turn: with no letter the first boxed word is shown, and with no boxed word
// either there is nothing to show, so the scene's own back button has to stay.
TEST_F(GiftWords, AnEmptyLetterBoxReportsNoGiftAndWithNoWordKeepsTheWayBack) {
    Open("SceneMailBox");
    EXPECT_TRUE(Log::Contains(vl::LogLevel::Error, "No word in mailbox, this should not happen. Use default word"));
    EXPECT_EQ(words->wordSelected(), kid->state->WordBox().front());
    EXPECT_TRUE(Root("WordTimeLine")->activeSelf());
    EXPECT_TRUE(Reports().empty()) << "nobody sent it";

    kid->state->WordBox().clear();
    // The first opening left a word selected, and the shared pointer would keep it alive after the
    // box was cleared.
    words->SetWordSelected(nullptr);
    Open("SceneMailBox");
    EXPECT_FALSE(Root("WordTimeLine")->activeSelf());
    EXPECT_TRUE(Root("BackButton")->activeSelf());
    EXPECT_EQ(words->wordSelected(), nullptr);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(GiftWords, SeasonalWordsWaitForThreeBoughtWordsAndHideThoseOwned) {
    for (const char* w : {"sapin", "cadeau", "étoile", "renne", "lapin", "poussin", "chocolat", "œuf"})
        db->words.push_back(wordfixture::Word(w, WordText::CharacterAt(w, 0)));
    AppSettings::OverrideSeasonsForTests(true, false);
    // Cuts the fixture's four words to two, one short of what the seasonal offer asks for.
    kid->state->WordBox().resize(2);
    Open("SceneSeasonalWords");
    for (const char* w : {"sapin", "cadeau", "étoile", "renne", "lapin"})
        EXPECT_FALSE(GameObject::Find(w)) << w << ": two bought words";

    // This word does two things: it is the third one in the box, which opens the offer, and it is
    // a seasonal word itself, which must now be left out.
    kid->state->WordBox().push_back(wordfixture::Word("sapin", "s"));
    Open("SceneSeasonalWords");
    EXPECT_FALSE(GameObject::Find("sapin")) << "owned";
    for (const char* w : {"cadeau", "étoile", "renne"}) EXPECT_TRUE(GameObject::Find(w)) << w;
    for (const char* w : {"lapin", "poussin", "chocolat", "œuf"}) EXPECT_FALSE(GameObject::Find(w)) << w << ": not Easter";
    EXPECT_FALSE(Root("WordTimeLine")->activeSelf());
    // The offer as a child sees it, kept in the build's artefacts.
    auto shot = std::filesystem::path(VELLORAM_APP_PATH).parent_path() / "artefacts" / "seasonal-christmas.png";
    std::filesystem::create_directories(shot.parent_path());
    engine->StepSeconds(1);
    EXPECT_TRUE(vl::ScreenCapture::CaptureScreenshot(shot.string()));
    engine->StepFrames(1);

    int coins = kid->state->rewardGold;
    auto* season = GameObject::Find("SeasonalWords")->GetComponent<SeasonalWords>();
    // The tapped object is passed as the click would pass it, and its name is the word looked up
    // in the database.
    season->GetGift(vl::Value(GameObject::Find("cadeau")));
    ASSERT_NE(Boxed("cadeau"), nullptr);
    EXPECT_EQ(words->wordSelected(), Boxed("cadeau"));
    EXPECT_EQ(kid->state->rewardGold, coins) << "a gift costs nothing";
    EXPECT_EQ(Reports(), (std::vector<Report>{{"word", "store", "cadeau"}}));
    // Checked at 0.5 and 0.6 s, so the time line replaces the offer between the two.
    engine->StepSeconds(0.5);
    EXPECT_FALSE(Root("WordTimeLine")->activeSelf());
    engine->StepSeconds(0.1);
    EXPECT_TRUE(Root("WordTimeLine")->activeSelf());
    EXPECT_FALSE(Root("SeasonalWords")->activeSelf());
}

// The database is left without the Easter words while the scene still has an object for each name
// looked up here. The second stepped is longer than the 0.6 s a successful gift takes to open the
// time line, so its absence means refusal and not delay.
TEST_F(GiftWords, ASeasonalNameTheDatabaseLacksBringsNothing) {
    AppSettings::OverrideSeasonsForTests(false, true);
    Open("SceneSeasonalWords");
    auto* season = Root("SeasonalWords")->GetComponent<SeasonalWords>();
    size_t boxed = kid->state->WordBox().size();
    season->GetGift(vl::Value(Root("SeasonalWords")->transform()->Find("poussin")->gameObject()));
    engine->StepSeconds(1);
    EXPECT_TRUE(Log::Contains(vl::LogLevel::Error, "Word Not Found"));
    EXPECT_EQ(kid->state->WordBox().size(), boxed);
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(Root("WordTimeLine")->activeSelf());
    EXPECT_TRUE(Root("SeasonalWords")->activeSelf());
}
