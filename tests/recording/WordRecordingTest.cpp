// The parents' word recording screen and its word panel on the build's
// scene, with the microphone fed from fixture WAVs.
#include <gtest/gtest.h>

#include <filesystem>

#include "interaction/ScriptTooltip.h"
#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UISprite.h"
#include "recording/ScriptRecordManager.h"
#include "recording/ScriptWordPanel.h"
#include "services/ConstantPath.h"
#include "support/ContentFixture.h"

namespace fs = std::filesystem;

namespace {

// Makes a new object on each call, so a word put into two boxes is two separate entries and
// deleting one leaves the other.
WordDataPtr Gift(const std::string& word) {
    auto w = std::make_shared<WordData>();
    w->word = word;
    w->from = WordData::GIFT;
    return w;
}

}  // namespace

class WordRecording : public ContentEngineTest {
protected:
    // The scene is not loaded here: tests first fill the child's boxes and then call Load, because
    // the panel builds its rows from them.
    void SetUp() override {
        ContentEngineTest::SetUp();
        AccountManager::SimulateProcessRestartForTests();
        ASSERT_TRUE(vl::Microphone::SetFeedFromWav(std::string(VELLORAM_TEST_FIXTURES) + "/recording/voice.wav"));
        kid = AccountManager::Shared().CreateLocalKid("Lou");
        AccountManager::Shared().SetCurrentKid(kid);
    }
    void TearDown() override {
        vl::Microphone::ClearFeed();
        ContentEngineTest::TearDown();
    }
    // A test may call this again to rebuild the panel; screen and panel then point into the new
    // scene. A failed ASSERT leaves just this helper, not the test that called it.
    void Load() {
        ASSERT_TRUE(engine->LoadScene("SceneRecordWords"));
        engine->StepFrames(2);
        screen = vl::GameObject::Find("RecordWords")->GetComponent<ScriptRecordManager>();
        panel = screen->wordGridView->GetComponent<ScriptWordPanel>();
    }
    // Goes through the text field as a user would. The extra frame matters because an owned word
    // is put back into the field one frame after the submit.
    void Submit(const std::string& word) {
        screen->textField->SetValue(word);
        screen->textField->Submit();
        engine->StepFrames(1);
    }
    // Active rows of the panel: words, then blanks.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (vl::Transform* t : screen->wordGridView->transform()->children())
            if (t->gameObject()->activeSelf()) out.push_back(t->name());
        return out;
    }
    // Unlike a plain activeSelf, this also takes hidden parents into account. The path must exist,
    // since the result of Find is used unchecked.
    bool Shown(const std::string& path) {
        vl::GameObject* go = vl::GameObject::Find("RecordWords")->transform()->Find(path)->gameObject();
        return go->activeInHierarchy();
    }
    KidDataPtr kid;
    ScriptRecordManager* screen = nullptr;
    ScriptWordPanel* panel = nullptr;
};

TEST_F(WordRecording, ASubmittedWordIsRefusedGivenOrRecordedInThatOrder) {
    kid->state->WordBox().push_back(Gift("chat"));
    Load();
    WordDataPtr inBank = nullptr;
    for (const auto& w : WordProvider::Shared()->GetWordData())
        if (w->word == "mouton") inBank = w;
    ASSERT_NE(inBank, nullptr);
    // Kept to show later that giving the word away did not turn the database's own entry into a
    // gift.
    auto bankFrom = inBank->from;

    // An empty text is neither a word to give nor one to record, so the controls stay hidden.
    Submit("");
    EXPECT_FALSE(Shown("Recorder/RecordControls"));

    // Owned: the tooltip, and the word back in the field a frame later.
    Submit("chat");
    EXPECT_EQ(screen->textField->value(), "chat");
    EXPECT_TRUE(screen->InfoTooltip->gameObject()->activeInHierarchy());
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Info, "On Submit Word : chat"));

    // A database word: a copy waits in the letter box as a gift; the database keeps its own.
    Submit("mouton");
    ASSERT_EQ(kid->state->LetterBox().size(), 1u);
    EXPECT_EQ(kid->state->LetterBox()[0]->from, std::optional<std::string>("gift"));
    // Compares addresses: with a shared object, marking the child's word as a gift would mark the
    // database entry too.
    EXPECT_NE(kid->state->LetterBox()[0].get(), inBank.get());
    EXPECT_EQ(inBank->from, bankFrom);
    EXPECT_EQ(screen->textField->value(), "");
    // Row 0 is the owned "chat" and row 1 the new "mouton"; four blanks fill the panel up to six.
    EXPECT_EQ(Rows()[1], "mouton") << "below the owned gift, above the blanks";
    EXPECT_EQ(Rows().size(), 6u);

    // Anything else: the record controls, nothing to listen to yet.
    Submit("zébulon");
    EXPECT_TRUE(Shown("Recorder/RecordControls"));
    EXPECT_FALSE(Shown("Recorder/RecordControls/Listen"));
    EXPECT_EQ(screen->currentWord, "zébulon");
}

TEST_F(WordRecording, ARecordingIsSavedOnlyUnderTheWordItWasMadeFor) {
    Load();
    fs::path zebulon = ConstantPath::getParentsSoundPath("zébulon", "wav");
    EXPECT_EQ(zebulon.filename(), "z-C3-A9bulon.wav");

    Submit("zébulon");
    // Submitting a word is not enough to save: without a recording there is a warning and no file.
    screen->SaveSound();
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "SaveSound :: nothing to save"));
    EXPECT_FALSE(fs::exists(zebulon));

    screen->RecordWord();
    EXPECT_EQ(screen->recordTime, 3) << "seven characters";
    // 0.8 s here and 0.7 s below make 1.5 s, well inside the 3 s limit, so the second RecordWord
    // is what ends the recording.
    engine->StepSeconds(0.8);
    EXPECT_GT(screen->recordLevel, 0.1f) << "the tone";
    engine->StepSeconds(0.7);
    screen->RecordWord();
    // The screen now holds another word while the recording still belongs to zébulon. Saving it
    // here would give zorro the wrong voice.
    Submit("zorro");
    screen->SaveSound();
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "the recording is of \"zébulon\", not \"zorro\""));
    EXPECT_FALSE(fs::exists(ConstantPath::getParentsSoundPath("zorro", "wav")));

    // The refusal did not throw the recording away: back on its own word it can be saved without
    // recording again.
    Submit("zébulon");
    screen->SaveSound();
    ASSERT_TRUE(fs::exists(zebulon));
    EXPECT_EQ(screen->textField->value(), "");
    screen->SaveSound();
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "SaveSound :: nothing to save")) << "one save per recording";
    screen->PlayWord();
    engine->StepFrames(2);
    auto* source = screen->GetComponent<vl::AudioSource>();
    ASSERT_TRUE(source && source->clip);
    // The 1.5 s between start and stop, with no silence cut off.
    EXPECT_NEAR(source->clip->length(), 1.5f, 0.1f) << "the last recording, as captured";
}

TEST_F(WordRecording, ThePanelKeepsSixRowsAndListsOnlyGifts) {
    kid->state->WordBox().push_back(Gift("ananas"));
    kid->state->LetterBox().push_back(Gift("balai"));
    auto bought = Gift("chat");
    // A word from another source is left out although the child owns it, so two words and four
    // blanks make the six rows.
    bought->from = "database";
    kid->state->WordBox().push_back(bought);
    Load();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ananas", "balai", "ZZZZZ", "ZZZZZ", "ZZZZZ", "ZZZZZ"}));
    auto* balai = screen->wordGridView->transform()->Find("balai");
    EXPECT_TRUE(balai->Find("EnveloppeOFF")->gameObject()->activeSelf()) << "waits in the letter box";
    EXPECT_FALSE(screen->wordGridView->transform()->Find("ananas")->Find("EnveloppeOFF")->gameObject()->activeSelf());

    // Six more words make 2 + 6 = 8. The four blanks give way first, and then the panel grows
    // beyond six rows.
    for (const char* w : {"c1", "c2", "c3", "c4", "c5", "c6"}) panel->AddWordToLetterBox(Gift(w));
    engine->StepFrames(1);
    auto rows = Rows();
    EXPECT_EQ(rows.size(), 8u);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "ZZZZZ"), 0);
}

TEST_F(WordRecording, DeleteTakesTheLetterBoxEntryFirstAndKeepsAVoiceASiblingStillHas) {
    auto sister = AccountManager::Shared().CreateLocalKid("Anouk");
    // The sister's entry is what has to protect the voice file, as the recording is stored by word
    // and not by child.
    sister->state->LetterBox().push_back(Gift("zébulon"));
    kid->state->WordBox().push_back(Gift("zébulon"));
    kid->state->LetterBox().push_back(Gift("zébulon"));
    // The panel shows the current child's words, so Lou is set again after Anouk has been created.
    AccountManager::Shared().SetCurrentKid(kid);
    // The recordings directory may not exist yet, and copy_file would not create it.
    fs::create_directories(ConstantPath::PATH_PARENTS_SOUNDS());
    fs::path voice = ConstantPath::getParentsSoundPath("zébulon", "wav");
    fs::copy_file(std::string(VELLORAM_TEST_FIXTURES) + "/recording/voice.wav", voice);
    Load();
    // Looks the row up afresh each time, because a deletion changes the rows and an older pointer
    // may no longer be valid. The cast on the last return gives both returns the same type, which
    // the lambda needs to deduce its own.
    auto row = [&] {
        for (vl::Transform* t : screen->wordGridView->transform()->children())
            if (t->gameObject()->activeSelf() && t->name() == "zébulon") return t->gameObject()->GetComponent<ScriptAddWordEntry>();
        return static_cast<ScriptAddWordEntry*>(nullptr);
    };
    ASSERT_NE(row(), nullptr);
    // The word is in both boxes. The first deletion empties the letter box and leaves the word
    // box; the second takes the remaining entry.
    row()->DeleteWord();
    engine->StepFrames(1);
    EXPECT_TRUE(kid->state->LetterBox().empty());
    EXPECT_EQ(kid->state->WordBox().size(), 1u);
    row()->DeleteWord();
    engine->StepFrames(1);
    EXPECT_TRUE(kid->state->WordBox().empty());
    EXPECT_TRUE(fs::exists(voice)) << "Anouk's zébulon keeps its voice";
    EXPECT_EQ(Rows().size(), 6u);


    // The last child's word: its voice goes with it.
    sister->state->LetterBox().clear();
    kid->state->WordBox().push_back(Gift("zébulon"));
    Load();
    ASSERT_NE(row(), nullptr);
    row()->DeleteWord();
    // No frame is stepped before this check: the file has to be gone when DeleteWord returns.
    EXPECT_FALSE(fs::exists(voice));
}

TEST(WordLookupReply, OnlyARecordWithAWordIsRead) {
    const std::string decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    // A null word marks a reply that must be refused: "ko", a record with a missing or empty word,
    // cut-off XML, another root element, and text that is not XML.
    struct Case {
        std::string text;
        const char* word;
    } cases[] = {
        {decl + "<item><word>zèbre</word><from>gift</from><ex1>true</ex1></item>", "zèbre"},
        {decl + "<ko/>", nullptr},
        {decl + "<item><from>gift</from></item>", nullptr},
        {decl + "<item><word></word></item>", nullptr},
        {decl + "<item><word>zèbre</word>", nullptr},
        {decl + "<other><word>zèbre</word></other>", nullptr},
        {"not xml at all", nullptr},
    };
    for (const auto& c : cases) {
        WordDataPtr w = ScriptWordPanel::ReadReply(c.text);
        if (!c.word) {
            EXPECT_EQ(w, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(w, nullptr) << c.text;
        EXPECT_EQ(w->word, std::optional<std::string>(c.word));
        // The one accepted reply carries ex1 as true, so this shows that the record's flags are
        // read along with the word.
        EXPECT_TRUE(w->validForEx1);
    }
    // Both parts hold characters with a meaning of their own in an address. Left as they are, the
    // token's + could be read as a space, and the word's & would not be safely part of the path.
    std::string url = ScriptWordPanel::LookupAddress("la mère&co", "t/k+n");
    // Searched for and not compared as a whole, so the server's host does not matter.
    EXPECT_NE(url.find("/api/words/fr/la%20m%C3%A8re%26co?token=t%2Fk%2Bn"), std::string::npos) << url;
}

TEST_F(WordRecording, ANewRowFarDownScrollsThePanelAndFadesFromGreenToWhite) {
    // Numbering from 10 to 20 keeps two digits throughout, so alphabetical order and creation
    // order agree.
    for (int i = 0; i < 11; ++i) kid->state->LetterBox().push_back(Gift("mot" + std::to_string(10 + i)));
    Load();
    vl::Transform* scroll = screen->wordGridView->transform()->parent();
    // Positions are measured against this one, since the resting place comes from the scene.
    vl::Vector3 start = scroll->localPosition();
    panel->PlacePanel(3);
    engine->StepSeconds(2);
    EXPECT_NEAR(scroll->localPosition().y, start.y, 0.5f) << "a row among the first six: no scroll";

    panel->AddWordToLetterBox(Gift("zz-last"));
    EXPECT_EQ(Rows().size(), 12u);
    auto* back = screen->wordGridView->transform()->Find("zz-last")->Find("Background")->gameObject()->GetComponent<vl::UISprite>();
    // Checked before a frame is stepped, while the new row is still pure green.
    EXPECT_FLOAT_EQ(back->color.r, 0.f);
    EXPECT_FLOAT_EQ(back->color.g, 1.f);
    panel->PlacePanel(9);
    // Two seconds cover the scroll as well as the one-second fade that started when the row was
    // added.
    engine->StepSeconds(2);
    // Four cells of 92 make 368 units from the start.
    EXPECT_NEAR(scroll->localPosition().y, start.y + 4 * 92, 0.5f) << "row 9 of 12: four cells";
    EXPECT_GT(back->color.r, 0.95f) << "white after a second";
}

TEST_F(WordRecording, FirstNameModeIgnoresOneCharacterAndRenamesTheChildForANameTheGameSays) {
    // Built by hand instead of loaded from the scene: besides its text field the recorder has none
    // of the screen's parts assigned, and first-name mode has to work without them.
    vl::GameObject* go = vl::GameObject::Create("FirstName");
    vl::GameObject* field = vl::GameObject::Create("Field");
    field->transform()->SetParent(go->transform());
    auto* input = field->AddComponent<vl::UIInput>();
    auto* recorder = go->AddComponent<ScriptRecordManager>();
    // The mode and the field are both set before the first frame, in which the recorder puts the
    // child's name into the field.
    recorder->useForFirstNameRecord = true;
    recorder->textField = input;
    engine->StepFrames(2);
    EXPECT_EQ(input->value(), "Lou") << "the child's name to start from";

    input->SetValue("z");
    // Submitted in full, so the refusal comes from the recorder: the child keeps the old name and
    // no word is logged.
    input->Submit();
    engine->StepFrames(1);
    EXPECT_EQ(kid->firstname, "Lou");
    EXPECT_FALSE(vl::Log::Contains(vl::LogLevel::Info, "Word = "));

    // The blanks go and the first letter becomes a capital within a frame, before the submit.
    input->SetValue("  adam");
    engine->StepFrames(1);
    EXPECT_EQ(input->value(), "Adam");
    input->Submit();
    engine->StepFrames(1);
    EXPECT_EQ(kid->firstname, "Adam") << "a name with a voice of the game renames the child";
}
