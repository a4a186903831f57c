// The first-name recording popup on the real template, with the microphone
// fed from fixture WAVs: opening, submitting, the displays, recording and its
// time-outs, and the confirmation.
#include <gtest/gtest.h>

#include <filesystem>

#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "recording/RecordSoundManager.h"
#include "services/AudioManager.h"
#include "learner/UserData.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "services/LocalizedLabel.h"
#include "support/ContentFixture.h"

namespace fs = std::filesystem;
using Status = RecordSoundManager::Status;

namespace {

// Ends in a slash, so a test appends a bare file name such as "voice.wav".
const std::string kRecordings = std::string(VELLORAM_TEST_FIXTURES) + "/recording/";

// Receives the message the popup sends to the menu objects it was given. Describe binds the string
// "UpdateMenu" to the method, and the count lets a test tell one delivery from none or from two.
class UpdateMenuSpy : public vl::Component {
public:
    static void Describe(vl::Describer<UpdateMenuSpy>& d) { d.message("UpdateMenu", &UpdateMenuSpy::UpdateMenu); }
    void UpdateMenu() { ++calls; }
    int calls = 0;
};

}  // namespace

VL_COMPONENT(UpdateMenuSpy)

class RecordSoundPopup : public ContentEngineTest {
protected:
    // The base fixture comes first because it brings up the engine. The simulated restart then
    // drops the account state of an earlier test, so a child made there cannot count as a sibling
    // here.
    void SetUp() override {
        ContentEngineTest::SetUp();
        AccountManager::SimulateProcessRestartForTests();
        ASSERT_TRUE(vl::Microphone::SetFeedFromWav(kRecordings + "voice.wav"));
    }
    // The feed was set through a static call and belongs to no test object, so it is cleared here
    // or the next test would inherit it. The base goes last, the reverse of SetUp.
    void TearDown() override {
        vl::Microphone::ClearFeed();
        ContentEngineTest::TearDown();
    }
    // The popup for a current child of that name, opened and past its 0.2 s delay.
    RecordSoundManager* Open(const std::string& name, bool step = true) {
        // The child is made current before the popup exists, because the popup takes its starting
        // name from the current child. A second call in the same test replaces kid, root and
        // music, so pointers taken from the first popup no longer match these members.
        auto& account = AccountManager::Shared();
        kid = account.CreateLocalKid(name);
        account.SetCurrentKid(kid);
        root = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/Recording/RecordSoundPopup"));
        auto* popup = root->GetComponent<RecordSoundManager>();
        musicObject = vl::GameObject::Create("Music");
        music = musicObject->AddComponent<vl::AudioSource>();
        // The music source is handed over before SetActive, so the popup already has it when it
        // wakes up.
        root->GetComponent<AmbientMusicVolume>()->ambientMusic = music;
        root->SetActive(true);
        // 0.25 s lies just past the 0.2 s delay. Passing step = false leaves the popup inside the
        // delay, for a test that looks at what happens before it ends.
        if (step) engine->StepSeconds(0.25);
        return popup;
    }
    // An unset reference counts as not shown. The object's own flag is read, so a hidden parent
    // makes no difference here.
    bool Shown(const vl::Ref<vl::GameObject>& go) { return go && go->activeSelf(); }
    // The localisation key a label shows.
    static std::string Key(const vl::Ref<vl::UILabel>& l) {
        // A missing label or one without a LocalizedLabel gives an empty key, so the comparison in
        // the test fails instead of dereferencing null.
        auto* loc = l ? l->GetComponent<LocalizedLabel>() : nullptr;
        return loc ? loc->key : "";
    }
    fs::path Recording(const std::string& word) { return ConstantPath::getParentsSoundPath(word, "wav"); }

    KidDataPtr kid;
    // Plain pointers to engine objects, which the tests never delete. Open fills them, so they are
    // null until it has been called.
    vl::GameObject* root = nullptr;
    vl::GameObject* musicObject = nullptr;
    vl::AudioSource* music = nullptr;
};

TEST(RecordSoundManager, RecordingLengthFollowsTheTextLengthInUtf16Units) {
    // Neighbouring pairs pin the steps: 5 units give 2 s and 6 give 3 s, 14 give 3 s and 15 give 4
    // s, 25 give 4 s and 26 give 5 s, 45 give 6 s and 46 give 7 s. An empty text still gets 2 s,
    // and 75 and 100 units both get 10 s.
    struct Case {
        size_t units;
        int seconds;
    } cases[] = {{0, 2}, {5, 2}, {6, 3}, {14, 3}, {15, 4}, {25, 4}, {26, 5}, {35, 6}, {45, 6}, {46, 7}, {75, 10}, {100, 10}};
    for (const auto& c : cases) EXPECT_EQ(RecordSoundManager::RecordingSeconds(c.units), c.seconds) << c.units;
    // The accented letter takes two bytes in UTF-8 but one UTF-16 unit, so the six bytes count as
    // five. A byte count would push accented words into a longer recording too early.
    EXPECT_EQ(RecordSoundManager::Utf16Length("école"), 5u);
    // Three letters and a surrogate pair make 3 + 2 = 5, where the UTF-8 text has eight bytes.
    EXPECT_EQ(RecordSoundManager::Utf16Length("Léa🐻"), 5u) << "an emoji counts two units";
    // The first letter is two bytes long, so upper-casing the first byte alone would not do.
    EXPECT_EQ(RecordSoundManager::UppercaseFirst("élodie"), "Élodie");
    EXPECT_EQ(RecordSoundManager::UppercaseFirst(""), "");
}

TEST_F(RecordSoundPopup, TheDefaultNameOpensAnEmptyFocusedFieldAndOtherNamesSubmitAfterAFifthOfASecond) {
    auto* popup = Open(AccountManager::Shared().DEFAULT_KID_NAME, false);
    // The marker makes the clearing visible: an empty field at the end would otherwise prove
    // nothing, as it might have been empty from the start.
    popup->textField->SetValue("Stale");
    engine->StepSeconds(0.1);
    EXPECT_EQ(popup->textField->value(), "Stale") << "nothing before 0.2 s";
    // 0.1 + 0.15 = 0.25 s since opening, now past the delay.
    engine->StepSeconds(0.15);
    EXPECT_EQ(popup->currentStatus, Status::editing);
    EXPECT_EQ(popup->textField->value(), "");
    EXPECT_TRUE(popup->textField->isSelected());
    EXPECT_EQ(Key(popup->labelInstruction), "popupScreen.firstName");
    EXPECT_FALSE(Shown(popup->btnMicro));

    // Blanks around and a small first letter are mended within a frame; one character is not a name.
    popup->textField->SetValue("  zorglubine ");
    engine->StepFrames(1);
    EXPECT_EQ(popup->textField->value(), "Zorglubine");
    EXPECT_TRUE(Shown(popup->btnValidateInput));
    popup->textField->SetValue("z");
    engine->StepFrames(1);
    EXPECT_FALSE(Shown(popup->btnValidateInput));
    // Called directly although its button is hidden: the method itself has to refuse a name that
    // is too short, not just the display.
    popup->ValidateInput();
    EXPECT_EQ(popup->currentStatus, Status::editing);

    // The first popup is switched off, not destroyed. From here on root is the second one, and the
    // popup variable still points to the first.
    root->SetActive(false);
    Open("Zorglubine");
    auto* second = root->GetComponent<RecordSoundManager>();
    // Nobody called OnSubmit here: a name other than the default is submitted by the popup itself
    // once the delay is over.
    EXPECT_EQ(second->currentStatus, Status::submitted);
    EXPECT_EQ(second->currentWord, "Zorglubine");
    EXPECT_EQ(Key(second->labelRecord), "popupScreen.record");
    EXPECT_TRUE(Shown(second->btnMicro));
    EXPECT_FALSE(Shown(second->btnSoundExists));
    EXPECT_FALSE(Shown(second->btnClose)) << "no voice yet: no way out but recording";
}

TEST_F(RecordSoundPopup, ASiblingsNameShowsTheDuplicateMessageAndStaysEditing) {
    // Made before Open, which then makes its own child the current one and leaves Anouk as the
    // sibling.
    AccountManager::Shared().CreateLocalKid("Anouk");
    auto* popup = Open("Zorglubine");
    popup->OnSubmit("Anouk");
    engine->StepSeconds(0.3);
    EXPECT_EQ(popup->currentStatus, Status::editing);
    EXPECT_EQ(popup->errorLabel->text, "Ce prénom existe déjà");
    EXPECT_FLOAT_EQ(popup->errorLabel->color.a, 1.f);
    // 0.3 + 1.2 = 1.5 s after the refusal, so the fade has finished; the first look at 0.3 s still
    // found the message fully opaque.
    engine->StepSeconds(1.2);
    EXPECT_FLOAT_EQ(popup->errorLabel->color.a, 0.f) << "gone after about 1.2 s";
    popup->OnSubmit("Zorglubine");
    EXPECT_EQ(popup->currentStatus, Status::submitted) << "the child's own name is accepted";
}

TEST_F(RecordSoundPopup, ABuiltInVoiceOffersListeningAndARecordingTurnsItIntoRecordAgain) {
    // This name has a voice in the game's own content, so listening and closing are offered before
    // anything has been recorded.
    auto* popup = Open("Adam");
    EXPECT_EQ(Key(popup->labelRecord), "popupScreen.clickMicro");
    EXPECT_EQ(Key(popup->labelInstruction), "popupScreen.listen");
    EXPECT_TRUE(Shown(popup->btnSoundExists));
    EXPECT_TRUE(Shown(popup->btnClose));

    // RecordWord is a toggle: the first call starts the microphone, and a call while recording
    // stops it and saves.
    popup->RecordWord();
    EXPECT_EQ(popup->currentStatus, Status::recording);
    EXPECT_EQ(Key(popup->labelRecord), "popupScreen.speak");
    EXPECT_TRUE(Shown(popup->recordInProgress));
    EXPECT_FLOAT_EQ(music->volume, 0.f);
    // Four characters allow 2 s of recording, so after one second it is still running and the next
    // call is a stop by hand rather than the time-out.
    engine->StepSeconds(1.0);
    EXPECT_GT(popup->gauge->fillAmount, 0.5f) << "the tone fills the gauge";
    popup->RecordWord();
    EXPECT_FLOAT_EQ(music->volume, 0.05f) << "a stop by hand brings the music back";
    EXPECT_EQ(popup->currentStatus, Status::submitted);
    EXPECT_EQ(Key(popup->labelRecord), "popupScreen.record2");
    EXPECT_TRUE(fs::exists(Recording("Adam")));
}

TEST_F(RecordSoundPopup, TheTimeOutSavesATrimmedMonoFileAndLeavesTheMusicMuted) {
    auto* popup = Open("Zorglubine");
    popup->RecordWord();
    EXPECT_EQ(popup->currentStatus, Status::recording);
    engine->StepSeconds(3.1);  // ten characters: 3 s
    EXPECT_EQ(popup->currentStatus, Status::submitted);
    // Unlike a stop by hand, which sets the volume back to 0.05, the time-out leaves it at 0. Code
    // that merges the two ways of stopping would break one of these tests.
    EXPECT_FLOAT_EQ(music->volume, 0.f);
    // Read back from disk, so the checks below see what was written and not what the popup still
    // holds in memory.
    auto clip = vl::AudioClip::LoadFile(Recording("Zorglubine").string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    // About 1.2 s remain of the 3 s recorded, which shows that the silence at the ends was cut
    // before saving.
    EXPECT_NEAR(clip->length(), 1.2f, 0.05f) << "the tone and a tenth of a second around it";
    EXPECT_TRUE(Shown(popup->btnClose)) << "a voice now: the parent may leave";
    EXPECT_TRUE(Shown(popup->btnSoundExists));

    // Listening plays the recording on the popup's own source.
    // (The file decodes on a worker: past both one-second waits the source has it, ready or not.)
    popup->gameObject()->SendMessage("ListenWord");
    engine->StepSeconds(2.2);
    auto* source = root->GetComponent<vl::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    // A load still in progress is accepted, because the worker may not be done yet; what is ruled
    // out is a file that cannot be decoded.
    EXPECT_NE(source->clip->loadState(), vl::AudioDataLoadState::Failed);
}

TEST_F(RecordSoundPopup, AStopAndRestartSavesTheSecondRecordingAndTheFirstTimeOutDoesNothing) {
    auto* popup = Open("Zorglubine");
    // The first recording starts at 0 s and is stopped at 0.5 s; the second starts at that moment.
    // Their time-outs would fall at 3.0 s and 3.5 s.
    popup->RecordWord();
    engine->StepSeconds(0.5);
    popup->RecordWord();
    fs::path file = Recording("Zorglubine");
    // The stop by hand has already written the file, so this is the size of the half-second take.
    auto firstSize = fs::file_size(file);
    popup->RecordWord();
    // 0.5 + 2.6 = 3.1 s on the first clock but 2.6 s on the second. A time-out that did not check
    // which recording it belongs to would end the second one here.
    engine->StepSeconds(2.6);  // past the first recording's 3 s
    EXPECT_EQ(popup->currentStatus, Status::recording) << "the first time-out leaves the second recording alone";
    EXPECT_EQ(fs::file_size(file), firstSize);
    // Now 3.1 s into the second recording, past its own 3 s limit.
    engine->StepSeconds(0.5);
    EXPECT_EQ(popup->currentStatus, Status::submitted);
    EXPECT_GT(fs::file_size(file), firstSize) << "the whole tone of the second recording";
}

TEST_F(RecordSoundPopup, ASilentRecordingOrNoMicrophoneKeepsWhatWasThere) {
    auto* popup = Open("Zorglubine");
    popup->RecordWord();
    engine->StepSeconds(3.1);
    fs::path file = Recording("Zorglubine");
    auto good = fs::file_size(file);

    // Swaps the input between two recordings of the same popup; TearDown clears whichever feed is
    // set last.
    ASSERT_TRUE(vl::Microphone::SetFeedFromWav(kRecordings + "muted.wav"));
    popup->RecordWord();
    engine->StepSeconds(3.1);
    EXPECT_EQ(fs::file_size(file), good) << "a muted input never replaces a good recording";
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "is silent, not kept"));

    // Emptying the popup's own device list imitates a machine without a microphone, while the
    // fixture feed stays in place.
    popup->devices.clear();
    popup->RecordWord();
    EXPECT_EQ(popup->currentStatus, Status::submitted) << "no device: the button does nothing";
    EXPECT_FALSE(vl::Microphone::IsRecording(""));
}

TEST_F(RecordSoundPopup, ConfirmRenamesSortsSavesTellsTheMenuAndCloses) {
    // A second child is needed for the sorting to show: Abel has to move ahead of Zoé, who was
    // created first.
    AccountManager::Shared().CreateLocalKid("Zoé");
    auto* popup = Open("Zorglubine");
    auto* menu = vl::GameObject::Create("Menu")->AddComponent<UpdateMenuSpy>();
    // The null entry stands for an unassigned slot in the list; sending the message has to skip it
    // and still reach the menu.
    popup->listGoSendUpdateMenu = {menu->gameObject(), nullptr};
    int updates = 0;
    AccountManager::Shared().OnUserDataUpdate.Add([&] { ++updates; });
    // The new name is neither submitted nor given a frame, so SaveKidAndClose has to read the
    // field itself.
    popup->textField->SetValue("Abel");
    popup->SaveKidAndClose();
    EXPECT_EQ(kid->firstname, "Abel");
    auto kids = AccountManager::Shared().ListKids();
    ASSERT_TRUE(kids);
    ASSERT_GE(kids->size(), 2u);
    EXPECT_EQ(kids->front()->firstname, "Abel") << "sorted by first name";
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(menu->calls, 1);
    EXPECT_FALSE(root->activeSelf());
    // Loaded again from the data file, since the checks above would also pass on an account
    // changed in memory alone.
    auto saved = FileManager::DeserializeData<UserData>(dataDir / "DataFile.xml");
    ASSERT_NE(saved, nullptr);
    bool found = false;
    // Compared as an optional, so a child without a first name is unequal and is not read as text.
    for (const auto& k : *saved->kids) found |= k->firstname == std::optional<std::string>("Abel");
    EXPECT_TRUE(found) << "the account is saved";
}
