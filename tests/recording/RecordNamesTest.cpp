// The parents' list of first names to record, on the real child row, and the
// first recording scene's continue and photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "onboarding/KidCell.h"
#include "platform/core/GameObject.h"
#include "platform/audio/Microphone.h"
#include "platform/core/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "recording/ScriptKidRecordList.h"
#include "recording/ScriptRecordChildFirstManager.h"
#include "recording/ScriptRecordManager.h"
#include "services/ConstantPath.h"
#include "wordbank/CheckKidSound.h"
#include "support/ContentFixture.h"

namespace fs = std::filesystem;

// Drives the parents' recording screens on real prefabs and scenes, then checks the children's
// names, the recording files and the visible controls. The list tests create children, and
// sometimes recordings, before calling List, since the list selects a row as it starts. From there
// a selection may open the record panel, and a confirm writes the name back to the child. The
// derived fixture adds a microphone fed from a WAV file, so that recording can run from capture to
// the saved file. Account state and recording files outlive a single screen, which is why the
// looping tests use a different name for each case.
class RecordNames : public ContentEngineTest {
protected:
    void SetUp() override {
        ContentEngineTest::SetUp();
        // The account manager is shared by the whole process, so each test begins from a simulated
        // restart and not from the children another test left in memory.
        AccountManager::SimulateProcessRestartForTests();
    }
    // A list over the account's children, started.
    ScriptKidRecordList* List() {
        auto* root = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/Parents/RecordNames"));
        auto* list = root->GetComponent<ScriptKidRecordList>();
        grid = list->kidGridView.get();
        panel = list->recordPanel.get();
        // The listener is attached before the first frames run, so a name submitted while the list
        // starts is captured too.
        list->input->onSubmit.Add([this](const std::string& t) { submitted.push_back(t); });
        engine->StepFrames(2);
        return list;
    }
    // An unset reference counts as hidden, so an expectation of false also passes when the object
    // is absent.
    static bool Shown(const vl::Ref<vl::GameObject>& go) { return go && go->activeSelf(); }
    // Writes a recording under the recordings' path rule.
    static void Record(const std::string& name) {
        const fs::path path = ConstantPath::getParentsSoundPath(name, "wav");
        fs::create_directories(path.parent_path());
        // Without the overwrite option copy_file reports an error when the name already has a
        // recording.
        fs::copy_file(std::string(VELLORAM_TEST_FIXTURES) + "/recording/voice.wav", path,
                      fs::copy_options::overwrite_existing);
    }

    vl::GameObject* grid = nullptr;
    vl::GameObject* panel = nullptr;
    std::vector<std::string> submitted;
};

TEST_F(RecordNames, EveryLiveChildHasARowInTheAccountsOrder) {
    auto& account = AccountManager::Shared();
    account.CreateLocalKid(std::string("Zélie"));
    account.CreateLocalKid(std::string("Gone"))->SetFlagUpdate(KidFlagUpdate::STATE_DELETE);
    account.CreateLocalKid(std::string("Ulric"));
    auto* list = List();
    std::vector<std::string> names;
    for (KidCell* row : list->Rows()) names.push_back(row->gameObject()->name());
    const auto kids = account.ListKids(true);
    std::vector<std::string> expected;
    // The expected names come from the account's own list with the deleted child filtered out
    // here, so the test follows the account's order and does not assume creation order.
    for (const KidDataPtr& k : *kids)
        if (k->FlagUpdate() != KidFlagUpdate::STATE_DELETE) expected.push_back(k->firstname.value_or(""));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Gone"), 0);

    // A reload has to replace the rows: if it appended them, the count would be twice the expected
    // one.
    list->ReloadCollection();
    EXPECT_EQ(list->Rows().size(), expected.size());
}

// Selecting a row: a name the game can say offers listening on that row alone;
// any other opens the panel with the name submitted in its field.
TEST_F(RecordNames, SelectingARowOffersListeningOrOpensTheRecordPanel) {
    auto& account = AccountManager::Shared();
    // The recording must exist before the list starts, because the start selects the current child
    // and decides then between the play button and the panel.
    Record("Zélie");
    KidDataPtr voiced = account.CreateLocalKid(std::string("Zélie"));
    KidDataPtr silent = account.CreateLocalKid(std::string("Ulric"));
    account.SetCurrentKid(voiced);
    auto* list = List();
    KidCell* voicedRow = nullptr;
    KidCell* silentRow = nullptr;
    // The conditional picks which pointer is assigned, so row order does not matter. Any row that
    // is not the voiced child's goes to silentRow, the last one winning, so a third child would
    // need its own test.
    for (KidCell* row : list->Rows()) (row->data == voiced ? voicedRow : silentRow) = row;
    ASSERT_TRUE(voicedRow && silentRow);

    // The current child is selected at start.
    EXPECT_EQ(list->selectedKidCell.get(), voicedRow);
    EXPECT_TRUE(Shown(voicedRow->buttonPlay));
    EXPECT_FALSE(Shown(silentRow->buttonPlay));
    EXPECT_FALSE(Shown(panel));
    EXPECT_TRUE(submitted.empty());

    silentRow->Selection();
    engine->StepFrames(1);
    EXPECT_EQ(list->selectedKidCell.get(), silentRow);
    EXPECT_FALSE(Shown(voicedRow->buttonPlay));
    EXPECT_TRUE(Shown(silentRow->backgroundSelected));
    EXPECT_FALSE(Shown(voicedRow->backgroundSelected));
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(list->input->value(), "Ulric");
    // Comparing the whole vector shows that the selection submitted the name exactly once.
    EXPECT_EQ(submitted, std::vector<std::string>{"Ulric"});

    // Confirming renames that child (saved) and offers listening; cancel closes.
    list->input->SetValue("Ulrich");
    list->ValidateNameRecord();
    EXPECT_EQ(silent->firstname.value_or(""), "Ulrich");
    EXPECT_EQ(silentRow->label->text, "Ulrich");
    EXPECT_TRUE(Shown(silentRow->buttonPlay));
    EXPECT_FALSE(Shown(panel));
    // The child is looked up by name in the list read after the restart. Checking the old pointer
    // would pass even if the new name had never been saved.
    AccountManager::SimulateProcessRestartForTests();
    const auto kids = AccountManager::Shared().ListKids(true);
    EXPECT_TRUE(std::any_of(kids->begin(), kids->end(), [](const KidDataPtr& k) { return k->firstname == "Ulrich"; }));

    silentRow->Selection();
    engine->StepFrames(1);
    list->CancelNameRecord();
    EXPECT_FALSE(Shown(panel));
    // No recording was made for Ulrich, so the play button shown by the confirm is gone after a
    // new selection and a cancel.
    EXPECT_FALSE(Shown(silentRow->buttonPlay));
}

TEST_F(RecordNames, AConfirmWithNoRowSelectedRenamesNobody) {
    KidDataPtr kid = AccountManager::Shared().CreateLocalKid(std::string("Ulric"));
    auto* list = List();
    // The start may already have selected a row, so the selection is cleared by hand. The field
    // holds a valid name, which leaves the missing row as the reason nobody is renamed.
    list->selectedKidCell = nullptr;
    list->input->SetValue("Other");
    list->ValidateNameRecord();
    EXPECT_EQ(kid->firstname.value_or(""), "Ulric");
}

TEST_F(RecordNames, ContinuingRenamesTheChildBeforeTheMenuAndANullPhotoKeepsThePicture) {
    auto& account = AccountManager::Shared();
    KidDataPtr kid = account.CreateLocalKid(std::string("Ulric"));
    account.SetCurrentKid(kid);
    auto* root = vl::GameObject::Create("Scene");
    auto* recorder = root->AddComponent<ScriptRecordManager>();
    // The components are built by hand here, so the flag, the field, the recorder and the photo
    // are all wired before the first frame runs.
    recorder->useForFirstNameRecord = true;
    recorder->textField = vl::GameObject::Create("Field")->AddComponent<vl::UIInput>();
    auto* first = root->AddComponent<ScriptRecordChildFirstManager>();
    first->manager = recorder;
    first->photo = vl::GameObject::Create("Photo")->AddComponent<vl::UITexture>();
    engine->StepFrames(1);

    first->OnImageFetched(nullptr, "");
    EXPECT_EQ(first->data, kid);
    EXPECT_FALSE(kid->pictureData);
    EXPECT_FALSE(first->photo->mainTexture);

    recorder->textField->SetValue("Zélie");
    first->SaveChildAndGoToMenu();
    // The name is read before another frame is stepped, which shows that the rename happens inside
    // the call and does not wait for the menu to load.
    EXPECT_EQ(kid->firstname.value_or(""), "Zélie");
    engine->StepFrames(3);
}

// The first recording scene as the build has it, the microphone fed from a fixture WAV.
class RecordChildFirst : public RecordNames {
protected:
    void SetUp() override {
        RecordNames::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs without a
        // voice to record.
        ASSERT_TRUE(vl::Microphone::SetFeedFromWav(std::string(VELLORAM_TEST_FIXTURES) + "/recording/voice.wav"));
    }
    void TearDown() override {
        // The feed is set through a static call and belongs to no fixture object, so it is removed
        // here or it would stay in place for later tests.
        vl::Microphone::ClearFeed();
        RecordNames::TearDown();
    }
    static bool Saved(const std::string& name) { return fs::exists(ConstantPath::getParentsSoundPath(name, "wav")); }
};

// The scene has no save button: continue keeps what was recorded for the name
// validated, and never under a name typed afterwards.
TEST_F(RecordChildFirst, ContinueKeepsTheNameJustRecordedThenNamesTheChildAndOpensTheGarden) {
    // The stop flag counts only when record is true. The third case sets neither, to show that
    // continuing without a recording still names the child but leaves no file.
    struct Case {
        const char* what;
        const char* typed;
        bool record, stop;
        const char* editedTo;  // the field changed after the recording, not validated again
        bool voiceSaved;
    } cases[] = {
        {"recorded and stopped", "Quenzy", true, true, nullptr, true},
        {"still recording", "Pralinou", true, false, nullptr, true},
        {"never recorded", "Grivette", false, false, nullptr, false},
        {"renamed after the recording", "Vrillou", true, true, "Brizou", true},
    };
    // The cases share one account and one recordings folder. A repeated name would already have a
    // voice, so the microphone would not be offered and the file check would prove nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& account = AccountManager::Shared();
        KidDataPtr kid = account.CreateLocalKid();
        account.SetCurrentKid(kid);
        ASSERT_TRUE(engine->LoadScene("SceneRecordChildFirst"));
        engine->StepFrames(2);
        vl::GameObject* scene = vl::GameObject::Find("RecordChildFirst");
        auto* recorder = scene->GetComponent<ScriptRecordManager>();
        EXPECT_EQ(recorder->textField->value(), "") << "the default name is not offered";
        EXPECT_FALSE(recorder->recordButtons->activeSelf());

        recorder->textField->SetValue(c.typed);
        // The validate button follows the field's content on a frame step, so one must pass before
        // it is checked.
        engine->StepFrames(1);
        ASSERT_TRUE(recorder->validateButton->activeSelf());
        recorder->ValidateChildName();
        engine->StepFrames(2);
        ASSERT_TRUE(recorder->recordButtons->activeSelf()) << "an unknown name is offered the microphone";
        EXPECT_FALSE(recorder->validateButton->activeSelf());
        if (c.record) {
            recorder->RecordWord();
            engine->StepSeconds(1);
            // RecordWord is a toggle: the first call starts the recording and the second stops it.
            // Without the second call, continue is reached with the microphone still running and
            // must save the voice itself.
            if (c.stop) recorder->RecordWord();
            engine->StepFrames(1);
        }
        if (c.editedTo) {
            recorder->textField->SetValue(c.editedTo);
            engine->StepFrames(1);
            EXPECT_FALSE(recorder->recordButtons->activeSelf()) << "an edited name is validated again first";
        }
        scene->GetComponent<ScriptRecordChildFirstManager>()->SaveChildAndGoToMenu();
        // The scene change takes a varying number of frames, so the loop leaves as soon as the
        // menu is active and gives up after 120.
        for (int i = 0; i < 120 && vl::SceneLoader::ActiveSceneName() != "SceneMenu"; ++i) engine->StepFrames(1);
        ASSERT_EQ(vl::SceneLoader::ActiveSceneName(), "SceneMenu");

        EXPECT_EQ(Saved(c.typed), c.voiceSaved);
        // A WAV header takes only some tens of bytes, so a size above 44100 shows that samples
        // from the recorded second were written.
        if (c.voiceSaved) EXPECT_GT(fs::file_size(ConstantPath::getParentsSoundPath(c.typed, "wav")), 44100u);
        if (c.editedTo) EXPECT_FALSE(Saved(c.editedTo)) << "a voice is never kept under another name";
        // In the last case the voice was recorded for Vrillou and the field then changed to
        // Brizou: the file stays under Vrillou, none exists for Brizou, and the child is called
        // Brizou.
        EXPECT_EQ(kid->firstname.value_or(""), c.editedTo ? c.editedTo : c.typed);
        EXPECT_EQ(AccountManager::Shared().CurrentKid(), kid);
    }
}

// The list's record card: confirm keeps the voice and never names a child by
// the field a save has emptied.
TEST_F(RecordChildFirst, TheRecordCardsConfirmKeepsTheVoiceAndTheNameItWasRecordedFor) {
    struct Case {
        const char* what;
        const char* name;       // the child's name, which the game cannot say
        const char* submitted;  // another name submitted in the card before recording, if any
        bool record, save;
        const char* named;      // the child's name after confirm
    } cases[] = {
        {"recorded and saved", "Quorin", nullptr, true, true, "Quorin"},
        {"recorded, not saved", "Brizan", nullptr, true, false, "Brizan"},
        {"field emptied, nothing recorded", "Tuvelo", nullptr, false, false, "Tuvelo"},
        {"another name recorded and saved", "Zarvo", "Zarvon", true, true, "Zarvon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KidDataPtr kid = AccountManager::Shared().CreateLocalKid(std::string(c.name));
        // The child is made current before the list is built, so that the start selects its row
        // and, finding no voice for the name, opens the card.
        AccountManager::Shared().SetCurrentKid(kid);
        auto* list = List();
        ASSERT_TRUE(Shown(list->recordPanel)) << "no voice for the name: the card opens";
        auto* recorder = list->recordPanel->GetComponent<ScriptRecordManager>();
        if (c.submitted) {
            list->input->SetValue(c.submitted);
            // Setting the value changes only the text. The submit is what makes Zarvon the name
            // the next recording is for, so no file may appear under Zarvo.
            list->input->Submit();
            engine->StepFrames(1);
        }
        if (c.record) {
            recorder->RecordWord();
            engine->StepSeconds(1);
            recorder->RecordWord();
            engine->StepFrames(1);
        }
        // Brizan takes neither branch, so its recording is still unsaved at the confirm, which has
        // to keep it. Tuvelo has no recording and an emptied field, and the confirm must leave the
        // old name alone.
        if (c.save) recorder->SaveSound();
        else if (!c.record) list->input->SetValue("");
        engine->StepFrames(1);
        list->ValidateNameRecord();

        EXPECT_EQ(kid->firstname.value_or(""), c.named);
        // One comparison covers both outcomes: a file must exist under the final name when
        // something was recorded, and must not when nothing was.
        EXPECT_EQ(Saved(c.named), c.record);
        if (c.submitted) EXPECT_FALSE(Saved(c.name));
        EXPECT_FALSE(Shown(list->recordPanel));
        // List builds a new screen on every call, so the old one is destroyed before the next case
        // starts.
        vl::Object::DestroyImmediate(list->gameObject());
    }
}

// The garden's first-name check after play now: a child left with the default
// name is not asked for again; a new name without a voice is.
TEST_F(RecordNames, TheSoundCheckPassesTheDefaultNameAndTheGuestButNotANewName) {
    auto& account = AccountManager::Shared();
    KidDataPtr kid = account.CreateLocalKid();
    account.SetCurrentKid(kid);
    auto* check = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/Recording/SoundCheck"))
                      ->GetComponent<CheckKidSound>();
    ASSERT_NE(check, nullptr);
    // Zorglubine has no recording and is no name the game can say, so it is the one expected to
    // fail.
    for (auto [name, spoken] : {std::pair<std::string, bool>{account.DEFAULT_KID_NAME, true},
                                {AccountManager::GuestFirstName, true}, {"Zorglubine", false}}) {
        // The current child is renamed in place and the same check object is asked again, so
        // validateKid has to read the name at each call and not keep an earlier answer.
        kid->firstname = name;
        EXPECT_EQ(check->validateKid(), spoken) << name;
    }
}
