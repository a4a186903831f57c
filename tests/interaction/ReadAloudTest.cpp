/*
 * Checks how words, texts and syllables on cards become speech: which clip is chosen, which audio
 * source plays it and which reading id is reported at the end. The fixture's host carries the tag
 * that reading components look for, plus a listener that records finished ids. Clips are
 * registered by key with a chosen length, and tests step the engine against that length to see a
 * reading run or end. Resources and the name provider are shared between tests, so the fixture
 * resets both.
 */
#include <gtest/gtest.h>

#include "exercises/ex5/AudioSyllabsHandler.h"
#include "interaction/IAnimCharacter.h"
#include "interaction/ScriptAnimCharacter.h"
#include "interaction/ScriptHandleWordData.h"
#include "interaction/ScriptReadText.h"
#include "interaction/ScriptReadTextAudioSyllabs.h"
#include "learner/NameProvider.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UILabel.h"
#include "support/ContentFixture.h"

using namespace vl;

namespace {
class ReadAloudListener : public Component, public IAnimCharacter {
public:
    static void Describe(Describer<ReadAloudListener>&) {}
    // Ids in the order their readings ended, so a test can check the order as well as the values.
    std::vector<int> ends;
    void AnimEnd(int animId) override { ends.push_back(animId); }
};
VL_COMPONENT(ReadAloudListener)

std::shared_ptr<AudioClip> Clip(const std::string& key, float seconds) {
    // The sample count sets the length: 0.5 seconds gives 22050 samples at 44100 per second.
    auto c = AudioClip::Create(key, static_cast<int>(44100 * seconds), 1, 44100);
    Resources::Register(key, c);
    return c;
}

WordDataPtr Word(const std::string& text) {
    auto w = std::make_shared<WordData>();
    w->word = text;
    return w;
}
}  // namespace

class ReadAloud : public ContentEngineTest {
protected:
    void SetUp() override {
        ContentEngineTest::SetUp();
        // A first name whose bank clip is not named like it: a parent's recording.
        auto bank = std::make_shared<TextAsset>();
        bank->SetText(R"(<?xml version="1.0" encoding="utf-8"?>
<NameBank><Names><Name Key="Zoé"><Gender>F</Gender><AudioName>zoe_recorded</AudioName></Name></Names></NameBank>)");
        Resources::Register("NameData", bank);
        // Comes after the bank is registered, so that the provider reads this bank and not names
        // kept from an earlier test.
        NameProvider::ResetShared();

        GameObject* host = GameObject::Create("Host");
        host->SetTag("Character");
        host->AddComponent<AudioSource>();
        speaker = host->AddComponent<ScriptAnimCharacter>();
        listener = host->AddComponent<ReadAloudListener>();
        speaker->animCharacterDelegate = listener;
        hostSource = host->GetComponent<AudioSource>();
    }
    void TearDown() override {
        Resources::UnloadAll();
        NameProvider::ResetShared();
        ContentEngineTest::TearDown();
    }
    // An object with a text mesh child, as the word stickers and cards are.
    GameObject* Card(const std::string& name, bool label = false) {
        GameObject* card = GameObject::Create(name);
        GameObject* text = GameObject::Create("Text");
        text->transform()->SetParent(card->transform());
        // The reading components find their text in a child, which may be either kind, so tests
        // can cover both.
        if (label) text->AddComponent<UILabel>();
        else text->AddComponent<TextMesh>();
        return card;
    }
    // Gives no name once playback has stopped, even if the source still has its clip.
    std::string Said() const { return hostSource->isPlaying() && hostSource->clip ? hostSource->clip->name() : ""; }

    ScriptAnimCharacter* speaker = nullptr;
    ReadAloudListener* listener = nullptr;
    AudioSource* hostSource = nullptr;
};

TEST_F(ReadAloud, AWordIsWrittenBigOrSmallByItsLengthInCharacters) {
    auto* holder = Card("Sticker")->AddComponent<ScriptHandleWordData>();
    auto* mesh = holder->gameObject()->GetComponentInChildren<TextMesh>();
    // The limit lies between 10 and 11 characters. Counted in bytes, the accented 10-character
    // word would already be past 10 and come out small.
    struct Case {
        const char* word;
        int fontSize;
        float characterSize;
    } cases[] = {
        {"éléphantes", holder->BigFontSize, holder->BigCharacterSize},     // 10 characters, 13 bytes
        {"éléphanteau", holder->SmallFontSize, holder->SmallCharacterSize}, // 11 characters
        {"chat", holder->BigFontSize, holder->BigCharacterSize},
    };
    // The table copied the old small size when it was built, so its entry is changed by hand
    // below. The new value must show up because the size is read when the word is written.
    holder->SmallFontSize = 60;
    cases[1].fontSize = 60;
    for (const auto& c : cases) {
        holder->SetWordData(Word(c.word), true);
        EXPECT_EQ(mesh->text, c.word);
        EXPECT_EQ(mesh->fontSize, c.fontSize) << c.word;
        EXPECT_FLOAT_EQ(mesh->characterSize, c.characterSize) << c.word;
    }
    holder->SetWordData(Word("maison"), false);
    EXPECT_EQ(mesh->text, "chat") << "kept, not written";
    EXPECT_EQ(holder->GetWordData()->Text(), "maison");
    EXPECT_FALSE(hostSource->isPlaying()) << "not read without readTextOnChange";
}

TEST_F(ReadAloud, AWordIsSaidByTheTaggedHostWithTheBankClipOfAFirstName) {
    Clip("zoe_recorded", 0.6f);
    // Registered as a decoy: choosing the clip by the word itself would play this one.
    Clip("Zoé", 0.6f);
    auto* holder = Card("Sticker")->AddComponent<ScriptHandleWordData>();
    holder->characterTalkingTag = "Character";
    holder->readTextOnChange = true;
    holder->SetWordData(Word("Zoé"), true);
    EXPECT_EQ(Said(), "zoe_recorded");

    // The reading waits the voice's length, and the host reports the id given
    // (after the id of the reading it replaced).
    listener->ends.clear();
    auto routine = holder->StartRoutine(holder->ReadTextWithId(998));
    // The clip lasts 0.6 seconds, so the routine is still waiting at 0.5 and done at 0.7.
    engine->StepSeconds(0.5);
    EXPECT_TRUE(routine.running());
    engine->StepSeconds(0.2);
    EXPECT_TRUE(routine.finished());
    // The 0 belongs to the reading that SetWordData started, which was still playing when the
    // second one began.
    EXPECT_EQ(listener->ends, (std::vector<int>{0, 998}));
}

TEST_F(ReadAloud, AWordWithoutSpeakerPlaysOnItsOwnSourceAndMissingPartsEndQuietly) {
    Clip("maison", 0.5f);
    GameObject* card = Card("Sticker");
    auto* own = card->AddComponent<AudioSource>();
    auto* holder = card->AddComponent<ScriptHandleWordData>();
    // No object has this tag, so the word falls back to the card's own source. Unlike the reading
    // by the host, this routine does not wait for the clip: it is finished before the engine
    // steps.
    holder->characterTalkingTag = "NoSuchTag";
    holder->SetWordData(Word("maison"), true);
    auto played = holder->StartRoutine(holder->ReadText());
    EXPECT_TRUE(played.finished()) << "ends once playback has started";
    EXPECT_TRUE(own->isPlaying());
    EXPECT_FALSE(hostSource->isPlaying());

    // With neither speaker nor source left, the reading only logs a warning.
    Object::DestroyImmediate(own);
    holder->StartRoutine(holder->ReadText());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "character && audioclip are both null"));

    auto* empty = Card("Empty")->AddComponent<ScriptHandleWordData>();
    auto none = empty->StartRoutine(empty->ReadText());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Word data was null ! It should not be !"));
    // Without word data the routine logs its error at once but still takes one frame to finish.
    EXPECT_TRUE(none.running());
    engine->StepFrames(1);
    EXPECT_TRUE(none.finished());
}

TEST_F(ReadAloud, ATextIsReadByTheTaggedHostOrOnItsOwnSourceAndAnUndefinedTagPlaysNothing) {
    Clip("bonjour", 0.5f);
    auto* byHost = Card("Card")->AddComponent<ScriptReadText>();
    EXPECT_EQ(byHost->characterTalkingTag, "Character");
    ASSERT_TRUE(byHost->SetText("bonjour"));
    EXPECT_EQ(byHost->gameObject()->GetComponentInChildren<TextMesh>()->text, "bonjour");
    // The method is called by its name as a string, so renaming ReadText would break this without
    // a compile error.
    byHost->gameObject()->SendMessage("ReadText");
    EXPECT_EQ(Said(), "bonjour");

    // Cleared so that the log checks below cannot match a message from the reading above.
    Log::ClearHistory();
    GameObject* alone = Card("Alone", true);
    auto* onOwn = alone->AddComponent<ScriptReadText>();
    onOwn->characterTalkingTag = "";
    onOwn->ReadText();  // no text set: the label's
    ASSERT_EQ(alone->GetComponent<AudioSource>(), nullptr);
    alone->GetComponentInChildren<UILabel>()->SetText("bonjour");
    onOwn->ReadText();
    auto* added = alone->GetComponent<AudioSource>();
    ASSERT_NE(added, nullptr) << "a source is added";
    EXPECT_TRUE(added->isPlaying());
    EXPECT_EQ(onOwn->GetText(), "bonjour");
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Play audio clip without character"));

    // The host may still be playing the first clip; stopping it makes the later isPlaying check
    // meaningful.
    hostSource->Stop();
    auto* lost = Card("Lost")->AddComponent<ScriptReadText>();
    lost->characterTalkingTag = "NoSuchTag";
    lost->textToPlay = "bonjour";
    lost->ReadText();
    // An unknown tag ends the reading here, with no fallback to a source on the card, unlike
    // ScriptHandleWordData.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Can't find object tagged NoSuchTag receive Exception: "));
    EXPECT_EQ(lost->GetComponent<AudioSource>(), nullptr);
    EXPECT_FALSE(hostSource->isPlaying());

    lost->textToPlay = "pas_de_son";
    lost->ReadText();
    EXPECT_TRUE(Log::Contains("Can't find audioclip: pas_de_son.mp3"));
}

TEST_F(ReadAloud, SetTextWithoutTextsAnswersFalseKeepsTheTextAndReadsNothing) {
    Clip("bonjour", 0.5f);
    auto* bare = GameObject::Create("Bare")->AddComponent<ScriptReadText>();
    bare->readTextOnChange = true;
    // There is no child to write to, so the answer is false and nothing is read although
    // readTextOnChange is set. The text itself is stored all the same.
    EXPECT_FALSE(bare->SetText("bonjour"));
    EXPECT_EQ(bare->GetText(), "bonjour");
    EXPECT_FALSE(hostSource->isPlaying());

    auto* card = Card("Card")->AddComponent<ScriptReadText>();
    card->readTextOnChange = true;
    EXPECT_TRUE(card->SetText("bonjour"));
    EXPECT_EQ(Said(), "bonjour") << "read at once";
}

TEST_F(ReadAloud, ASyllableLabelIsReadWithTheClipItsHolderNames) {
    Clip("ba_syllabe", 0.4f);
    // A clip for the visible label exists too, so playing the wrong one would be noticed.
    Clip("ba", 0.4f);
    GameObject* answer = Card("Answer", true);
    GameObject* label = answer->transform()->Find("Text")->gameObject();
    label->GetComponent<UILabel>()->SetText("ba");
    label->AddComponent<AudioSyllabsHandler>()->syllabs = "ba_syllabe";
    auto* reader = answer->AddComponent<ScriptReadTextAudioSyllabs>();
    reader->ReadTextWithId(3);
    EXPECT_EQ(Said(), "ba_syllabe");
    // Longer than the 0.4 second clip, so the reading has ended and the host is silent before the
    // second half checks that nothing plays.
    engine->StepSeconds(0.5);
    EXPECT_EQ(listener->ends, std::vector<int>{3});

    // Without the holder the label has nothing to say.
    GameObject* plain = Card("Plain", true);
    plain->GetComponentInChildren<UILabel>()->SetText("ba");
    auto* silent = plain->AddComponent<ScriptReadTextAudioSyllabs>();
    silent->ReadText();
    EXPECT_TRUE(silent->GetText().empty());
    EXPECT_FALSE(hostSource->isPlaying());
}
