// Exercise 2: the letter chosen on its board, the walk to level 1 and what
// the end of the exercise records.
#include <gtest/gtest.h>

#include "exercises/ex2/Balloon.h"
#include "exercises/ex2/Exercise2Common.h"
#include "exercises/ex2/Ex2Level0.h"
#include "exercises/ex2/Ex2Level1.h"
#include "exercises/ex2/Ex2Level2.h"
#include "exercises/ex2/Ex2Level3.h"
#include "exercises/ex2/Exercise2Manager.h"
#include "exercises/ex4/Ex4Level0.h"
#include "interaction/ScenarioProvider.h"
#include "platform/anim/Animation.h"
#include "platform/render/TextMesh.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordFixture.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/physics/Collider.h"
#include "server/ScriptEventTracker.h"
#include "server/TovrinAnalytics.h"
#include "support/ContentFixture.h"

namespace {
// Writes down the level's messages in the order they come.
class MessageSpy : public vl::Component {
public:
    // Both handlers do no more than append their own name, so calls shows which messages arrived
    // and in what order.
    static void Describe(vl::Describer<MessageSpy>& d) {
        d.message("OnBalloonDrop", &MessageSpy::OnBalloonDrop);
        d.message("RightAnswer", &MessageSpy::RightAnswer);
    }
    std::vector<std::string> calls;
    void OnBalloonDrop() { calls.push_back("OnBalloonDrop"); }
    void RightAnswer() { calls.push_back("RightAnswer"); }
};
}  // namespace
VL_COMPONENT(MessageSpy)

class Exercise2 : public ContentEngineTest {
protected:
    std::shared_ptr<WordDB> db = std::make_shared<WordDB>();
    KidDataPtr kid = std::make_shared<KidData>();
    WordProvider* words = nullptr;

    // The static stores are cleared first, since what an earlier test left there would reach this
    // one. The box then holds moto, mur and lune, in that order, so WordBox()[0] is an M word and
    // WordBox()[2] an L word. The database has these three and sac, vélo, table, mare and miel,
    // which makes four M words in eight.
    void SetUp() override {
        ContentEngineTest::SetUp();
        vl::Analytics::Clear();
        ScriptEventTracker::ClearForTests();
        TovrinAnalytics::ResetForTests();
        ScenarioProvider::ResetForTests();
        kid->firstname = "Léa";
        CurrentKidAccess::Override(kid);
        for (const char* w : {"moto", "mur", "lune"}) {
            // The start is the word's first byte. That is the whole first letter for the words
            // listed here, as they begin with an unaccented letter; é, for one, takes two bytes in
            // UTF-8.
            auto word = wordfixture::Word(w, std::string(1, w[0]), [](WordData& d) { d.validForEx1 = d.validForEx2 = true; });
            db->words.push_back(word);
            kid->state->WordBox().push_back(std::make_shared<WordData>(*word));
        }
        for (const char* w : {"sac", "vélo", "table", "mare", "miel"})
            db->words.push_back(wordfixture::Word(w, std::string(1, w[0]), [](WordData& d) { d.validForEx2 = true; }));
        words = WordProvider::UseShared(db);
    }
    void TearDown() override {
        CurrentKidAccess::ClearOverride();
        WordProvider::ResetShared();
        ContentEngineTest::TearDown();
    }
    // A failed load reports the log history first, one failure per entry, because the ASSERT that
    // follows leaves this helper and not the calling test.
    void Load(const char* scene = "Ex2BoardFixture") {
        bool ok = engine->LoadScene(scene);
        if (!ok)
            for (const auto& l : vl::Log::History()) ADD_FAILURE() << l.text;
        ASSERT_TRUE(ok);
    }
    // The manager is looked up at each call, so a test that loads the scene twice gets the one now
    // in the scene. A scene holding GameManager must be loaded before the call.
    Exercise2Manager* Manager() { return vl::GameObject::Find("GameManager")->GetComponent<Exercise2Manager>(); }
    static bool HostTappable() { return vl::GameObject::Find("Host")->GetComponent<vl::Collider>()->enabled(); }
};

TEST_F(Exercise2, ThePlayedWordChoosesTheLetterAndTheHostWalksOn) {
    words->SetWordSelected(kid->state->WordBox()[0]);
    Load();
    // The steps add up to points on one time line: nothing is chosen at 0.4 s, the choice is made
    // by 0.6 s, level 1 exists by 1.0 s and the walk has ended by 3.5 s. Changing one step shifts
    // the checks after it.
    engine->StepSeconds(0.4);
    ASSERT_NE(vl::GameObject::Find("Ex2BoardLevel")->GetComponent<Ex2Level0>(), nullptr);
    EXPECT_TRUE(Manager()->selection.empty()) << "the board waits its intro delay";
    engine->StepSeconds(0.2);
    Exercise2Manager* manager = Manager();
    EXPECT_EQ(manager->selection, (std::vector<std::string>{"m"}));
    EXPECT_EQ(manager->SelectedLetter, "M");
    ASSERT_NE(vl::GameObject::Find("M"), nullptr) << "the preselection's object stays in the scene";
    auto* sign = vl::GameObject::Find("Sign")->GetComponent<LetterSign>();
    EXPECT_EQ(sign->textMesh->text, "M m");
    EXPECT_EQ(vl::GameObject::Find("Sign")->GetComponent<ScriptHandleWordData>()->wordData->word, "m");
    EXPECT_EQ(vl::GameObject::Find("Ex2BalloonLevel"), nullptr) << "the host says its talk clip first";
    engine->StepSeconds(0.4);
    ASSERT_NE(vl::GameObject::Find("Ex2BalloonLevel"), nullptr) << "the host's talk ended: level 1 is made";
    EXPECT_EQ(sign->state, LetterSign::State::MovingUp);
    engine->StepSeconds(2.5);
    EXPECT_FLOAT_EQ(vl::GameObject::Find("Camera")->transform()->position().x, 20);
    EXPECT_FLOAT_EQ(vl::GameObject::Find("Host")->transform()->position().x, 18);
    EXPECT_EQ(sign->state, LetterSign::State::Down) << "the board asks for the sign in level 1";
    EXPECT_FLOAT_EQ(vl::GameObject::Find("Sign")->transform()->position().y, 4);
}

TEST_F(Exercise2, OnlyTheFirstChoiceCountsAndEveryChoiceSilencesTheBoardHost) {
    words->SetWordSelected(kid->state->WordBox()[2]);
    Load();
    engine->StepSeconds(0.7);
    Exercise2Manager* manager = Manager();
    EXPECT_TRUE(manager->selection.empty()) << "L is not available: the child chooses";
    EXPECT_TRUE(HostTappable());
    vl::Ref<Ex2Level0> board(vl::GameObject::Find("Ex2BoardLevel")->GetComponent<Ex2Level0>());
    vl::GameObject* cell = vl::GameObject::Create("M");
    manager->gameObject()->SendMessage("SelectLetter", vl::Value(cell));
    vl::GameObject* second = vl::GameObject::Create("B");
    // Interaction is switched back on before the second choice, so the collider found off at the
    // end was turned off by that choice and not left off by the first.
    board->EnabledCharacterInteraction(true);
    manager->SelectLetter(second);
    EXPECT_EQ(manager->selection, (std::vector<std::string>{"m"}));
    EXPECT_EQ(manager->SelectedLetter, "M");
    EXPECT_EQ(manager->sign->textMesh->text, "M m");
    EXPECT_FALSE(HostTappable()) << "a second choice only turns the host's collider off";
}

TEST_F(Exercise2, TheEndRecordsTheLetterOnceAndItsPlayEveryTime) {
    words->SetWordSelected(kid->state->WordBox()[0]);
    // Two plays with two ends each give four calls. The expected counts are one M in playedWith,
    // as a letter is kept once however often it is played, and two in
    // lettersPlayedSoundsAndLetters and in the completed number, as a repeated end in the same
    // play adds nothing.
    for (int play = 0; play < 2; ++play) {
        Load();
        engine->StepSeconds(0.7);
        Manager()->ExerciseEnd();
        Manager()->ExerciseEnd();
        words->SetWordSelected(kid->state->WordBox()[0]);
    }
    EXPECT_EQ(kid->state->exercise2State.playedWith, (std::vector<std::string>{"M"}));
    EXPECT_EQ(kid->state->lettersPlayedSoundsAndLetters, (std::vector<std::string>{"M", "M"}));
    EXPECT_EQ(kid->state->GetCompletedNumberForExercise("2"), 2);
}

TEST_F(Exercise2, TheSoundBoardsChoiceIsShownAndReadAsItStands) {
    // The manager and its sign are built by hand, with no scene loaded. The word holder sits on
    // the same object as the LetterSign and the text mesh on a child; both are in place before the
    // first SelectSound, which is expected to write to them.
    vl::GameObject* go = vl::GameObject::Create("Ex4Manager");
    auto* manager = go->AddComponent<Exercise4Manager>();
    vl::GameObject* signObject = vl::GameObject::Create("Sign4");
    auto* holder = signObject->AddComponent<ScriptHandleWordData>();
    vl::GameObject* text = vl::GameObject::Create("Text4");
    text->transform()->SetParent(signObject->transform(), false);
    manager->sign = signObject->AddComponent<LetterSign>();
    manager->sign->textMesh = text->AddComponent<vl::TextMesh>();
    manager->SelectSound(vl::GameObject::Create("ou"));
    manager->SelectSound(vl::GameObject::Create("ch"));
    EXPECT_EQ(manager->selection, (std::vector<std::string>{"ou"}));
    EXPECT_EQ(manager->SelectedSound, "ou");
    EXPECT_EQ(manager->sign->textMesh->text, "ou");
    EXPECT_EQ(holder->wordData->word, "ou");
    manager->ExerciseEnd();
    EXPECT_EQ(kid->state->exercise4State.playedWith, (std::vector<std::string>{"ou"}));
}

TEST_F(Exercise2, EachBalloonLiftsTheWordItStartsAndTheLastOneCompletesTheLevel) {
    words->SetWordSelected(kid->state->WordBox()[0]);
    Load();
    engine->StepSeconds(1.2);
    auto* level = vl::GameObject::Find("Ex2BalloonLevel")->GetComponent<Ex2Level1>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(Manager()->listWords.size(), 4u);
    EXPECT_EQ(level->wordToFind, 4);
    auto* spy = level->gameObject()->AddComponent<MessageSpy>();
    std::vector<std::string>& calls = spy->calls;
    for (auto& zone : level->stickers) {
        SCOPED_TRACE(zone->gameObject()->name());
        ScriptDragAndDrop* balloon = nullptr;
        for (auto& b : level->balloons)
            if (b->tagDragAndDrop == zone->tagDragAndDrop) balloon = b.get();
        ASSERT_NE(balloon, nullptr) << "every sticker has its balloon";
        WordDataPtr word = zone->GetComponent<ScriptHandleWordData>()->wordData;
        EXPECT_EQ(balloon->GetComponentInChildren<vl::TextMesh>(true)->text, word->start.value());
        // CheckDrop is given the sticker's object alone, so the balloon has to be linked to the
        // zone first. The list is cleared to compare this round by itself, and no engine step lies
        // between the call and the check: both messages must arrive during CheckDrop, the drop
        // before the right answer.
        zone->LinkObject(balloon);
        calls.clear();
        zone->GetComponent<Fly>()->CheckDrop(zone->gameObject());
        EXPECT_EQ(calls, (std::vector<std::string>{"OnBalloonDrop", "RightAnswer"}));
        EXPECT_EQ(level->wordMatched, word->Text());
        EXPECT_EQ(balloon->GetComponent<Balloon>()->externalAnchor.get(), zone->GetComponent<Fly>()->balloonAnchor.get())
            << "the string is tied to the sticker";
        auto* flight = zone->GetComponentInChildren<vl::Animation>(true);
        // 0.1 s after the drop the flight must not have begun, and at 0.25 s it must have. The
        // pair of steps brackets the 0.2 s delay.
        engine->StepSeconds(0.1);
        EXPECT_FALSE(flight->IsPlaying(Fly::kFlyClip));
        engine->StepSeconds(0.15);
        EXPECT_TRUE(flight->IsPlaying(Fly::kFlyClip)) << "the flight starts 0.2 s after the drop";
        // The level is not yet won here, even in the fourth round, so the drop by itself does not
        // count. What completes the level is the fourth CheckCompletion.
        EXPECT_FALSE(level->Won());
        zone->GetComponent<Fly>()->CheckCompletion(zone->gameObject());
    }
    EXPECT_TRUE(level->Won()) << "the fourth snap completes the level";
}

TEST_F(Exercise2, ALevelWithMoreStickersThanWordsHidesWhatItCannotFill) {
    // This takes table, mare and miel away, the last three that SetUp added, and leaves five
    // words. The manager then lists three words against four stickers and four balloons, so one of
    // each must be hidden and the goal lowered to three.
    db->words.erase(db->words.end() - 3);
    words = WordProvider::UseShared(db);
    words->SetWordSelected(kid->state->WordBox()[0]);
    Load();
    engine->StepSeconds(1.2);
    auto* level = vl::GameObject::Find("Ex2BalloonLevel")->GetComponent<Ex2Level1>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(Manager()->listWords.size(), 3u);
    int shownStickers = 0, shownBalloons = 0;
    for (auto& z : level->stickers) shownStickers += z->gameObject()->activeSelf();
    for (auto& b : level->balloons) shownBalloons += b->gameObject()->activeSelf();
    EXPECT_EQ(shownStickers, 3);
    EXPECT_EQ(shownBalloons, 3);
    EXPECT_EQ(level->wordToFind, 3) << "the level can still be won";
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "Ex2Level1 :: InitializeLevel :: 3 words for 4 stickers and 4 balloons"));
}

TEST(Exercise2Initial, AWordStartsWithItsStartNotItsFirstCharacter) {
    struct Case {
        const char* word;
        std::optional<std::string> start;
        const char* letter;
        bool starts;
    };
    // The chat and canard rows show that the declared start decides: c does not match chat, whose
    // start is ch, but matches canard. Moto has no start and falls back on its first letter
    // without regard to case. The école row shows that an accented é is not taken for e.
    const Case cases[] = {
        {"chat", "ch", "c", false}, {"chat", "ch", "ch", true}, {"canard", "c", "c", true},
        {"Moto", std::nullopt, "m", true}, {"lune", "", "l", true}, {"école", "é", "e", false},
    };
    for (const Case& c : cases) {
        WordData w(c.word, c.start);
        EXPECT_EQ(exercise2::StartsWith(w, c.letter), c.starts) << c.word << " / " << c.letter;
    }
}

TEST_F(Exercise2, TheShredderEatsTheIntrudersAndTheKeptWordsLineUpGreenFirst) {
    words->SetWordSelected(kid->state->WordBox()[0]);
    Load("Ex2PropsFixture");
    engine->StepSeconds(4);
    auto* level = vl::GameObject::Find("Ex2ShredderLevel")->GetComponent<Ex2Level2>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->stickers.size(), 5u);
    auto* shredder = level->mShredder->GetComponent<Shredder>();
    ASSERT_TRUE(level->dropZone && level->wrongDropZone);
    std::vector<ScriptDragAndDrop*> intruders, kept;
    // The stickers are sorted by tag into two lists of raw pointers before play, because the level
    // drops shredded stickers from its own list, which goes from five to three.
    for (auto& s : level->stickers) (s->tagDragAndDrop == level->intruderId ? intruders : kept).push_back(s.get());
    ASSERT_EQ(intruders.size(), 2u);
    ASSERT_EQ(kept.size(), 3u);

    // The refused word is linked to the wrong zone before CheckWrongDrop, which takes no argument.
    // The freeze is checked on kept[1], a sticker that took no part in the refusal.
    level->wrongDropZone->LinkObject(kept[0]);
    shredder->CheckWrongDrop();
    engine->StepFrames(2);
    EXPECT_EQ(level->wrongDropZone->GetObjectLinked(), nullptr) << "the refused word is sent back";
    EXPECT_FALSE(kept[1]->draggable) << "the stickers freeze while the shredder is upset";

    for (ScriptDragAndDrop* intruder : intruders) {
        level->dropZone->LinkObject(intruder);
        shredder->CheckDrop();
        shredder->CheckCompletion();
        engine->StepSeconds(0.5);
        EXPECT_EQ(level->dropZone->GetObjectLinked(), nullptr) << "freed once the shred clip has played";
    }
    EXPECT_TRUE(level->Won());
    ASSERT_EQ(level->stickers.size(), 3u);
    // This plays the end of an upset that outlasts the win: the event asks for the stickers to be
    // freed, and the won level must leave them frozen while they line up.
    shredder->activateSticker.Invoke(true);
    for (auto& s : level->stickers) EXPECT_FALSE(s->draggable) << "an upset ending after the win frees nothing";
    engine->StepSeconds(1.45);
    for (size_t i = 0; i < 3; ++i) {
        vl::Vector3 end = level->endZone[i]->transform()->position();
        EXPECT_NEAR(level->stickers[i]->transform()->position().x, end.x, 0.01) << "lined up by rank";
    }
    // Searching backwards from position 0 can match only at the start of the text, so comparing
    // the result of rfind with 0 tests a prefix.
    engine->StepSeconds(2.2);
    for (auto& s : level->stickers)
        EXPECT_EQ(s->GetComponentInChildren<vl::TextMesh>(true)->text.rfind("<color=#409E43>", 0), 0u);
}

TEST_F(Exercise2, TheGlassComesBackFromAWrongWordAndStaysOnTheRightOne) {
    words->SetWordSelected(kid->state->WordBox()[0]);
    Load("Ex2PropsFixture");
    engine->StepSeconds(4);
    // Level 2 is completed by a direct call, so the glass can be tested without shredding
    // anything.
    vl::GameObject::Find("Ex2ShredderLevel")->GetComponent<Ex2Level2>()->Complete();
    // The complete talk is spoken first: its length is the voice's.
    for (int i = 0; i < 300 && !vl::GameObject::Find("Ex2GlassLevel"); ++i) engine->StepSeconds(0.1);
    engine->StepSeconds(3);
    vl::GameObject* glassLevel = vl::GameObject::Find("Ex2GlassLevel");
    ASSERT_NE(glassLevel, nullptr);
    auto* level = glassLevel->GetComponent<Ex2Level3>();
    ASSERT_NE(level, nullptr);
    ScriptDropZone *right = nullptr, *wrong = nullptr;
    for (auto& s : level->stickers) {
        bool m = s->GetComponent<ScriptHandleWordData>()->wordData->Text()[0] == 'm';
        (m ? right : wrong) = s.get();
    }
    ASSERT_TRUE(right && wrong);
    // The glass is one object used for both tries. A wrong word must release its link at once,
    // within CheckDrop; the second that follows gives the glass time to come back before it is
    // linked to the right word.
    wrong->LinkObject(level->magGlass.get());
    level->CheckDrop(wrong->gameObject());
    EXPECT_EQ(wrong->GetObjectLinked(), nullptr);
    EXPECT_FALSE(level->Won());
    engine->StepSeconds(1);
    right->LinkObject(level->magGlass.get());
    level->CheckDrop(right->gameObject());
    EXPECT_TRUE(level->Won());
    engine->StepSeconds(0.7);
    EXPECT_FLOAT_EQ(wrong->transform()->localScale().x, 0) << "the others shrink away";
    EXPECT_FLOAT_EQ(level->magGlass->transform()->localScale().x, 0);
    engine->StepSeconds(1);
    EXPECT_EQ(level->winner.get(), right);
    EXPECT_FLOAT_EQ(right->transform()->position().x, level->endZone->transform()->position().x);
    EXPECT_EQ(right->GetComponentInChildren<vl::TextMesh>(true)->text.rfind("<color=#409E43>m</color>", 0), 0u);
}

namespace {
template <class Cond>
bool StepUntil(vl::Engine& engine, Cond cond, double maxSeconds) {
    // The condition is read before each step, so one that already holds costs no time, and once
    // more at the end, so one met by the last step counts. It is read twice when it becomes true
    // in time and must have no side effects.
    for (double t = 0; t < maxSeconds && !cond(); t += 0.1) engine.StepSeconds(0.1);
    return cond();
}
}  // namespace

// The build's own scene on a database where "c" words and "ch" words mix:
// judged by their first character the "ch" words would hold the letter, the
// shredder would refuse them and level 2 could not be won.
TEST_F(Exercise2, WithTheLetterCTheChWordsAreShreddedAndTheGlassRefusesThem) {
    // Five c words face four ch words, with canard and cadeau alone in the kid's box. The box is
    // cleared first because SetUp put moto, mur and lune there.
    auto mixed = std::make_shared<WordDB>();
    kid->state->WordBox().clear();
    auto add = [&](const char* text, const char* start, bool inBox) {
        auto word = wordfixture::Word(text, start, [](WordData& d) { d.validForEx1 = d.validForEx2 = true; });
        mixed->words.push_back(word);
        if (inBox) kid->state->WordBox().push_back(std::make_shared<WordData>(*word));
    };
    for (const char* w : {"canard", "cadeau"}) add(w, "c", true);
    for (const char* w : {"camion", "carotte", "castor"}) add(w, "c", false);
    for (const char* w : {"chat", "cheval", "chien", "chapeau"}) add(w, "ch", false);
    words = WordProvider::UseShared(mixed);
    words->SetWordSelected(kid->state->WordBox()[0]);
    Load("SceneExercise2");

    ASSERT_TRUE(StepUntil(*engine, [] { return vl::GameObject::Find("Ex2Level1") != nullptr; }, 10));
    EXPECT_EQ(Manager()->selection, (std::vector<std::string>{"c"}));
    engine->StepSeconds(3);  // past the walk, into the intro
    vl::GameObject::Find("Ex2Level1")->GetComponent<Ex2Level1>()->Complete();
    ASSERT_TRUE(StepUntil(*engine, [] { return vl::GameObject::Find("Ex2Level2") != nullptr; }, 20));
    engine->StepFrames(2);
    auto* shredding = vl::GameObject::Find("Ex2Level2")->GetComponent<Ex2Level2>();
    ASSERT_EQ(shredding->stickers.size(), 5u);
    std::vector<ScriptDragAndDrop*> intruders;
    for (auto& s : shredding->stickers) {
        const WordData& word = *s->GetComponent<ScriptHandleWordData>()->wordData;
        bool ch = word.start == std::optional<std::string>("ch");
        EXPECT_EQ(s->tagDragAndDrop, ch ? shredding->intruderId : shredding->wrongIntruderId) << word.Text();
        if (ch) intruders.push_back(s.get());
    }
    ASSERT_EQ(intruders.size(), 2u);
    ASSERT_TRUE(StepUntil(*engine, [&] { return shredding->dropZone->enabled(); }, 5)) << "the shredder has come into view";
    for (ScriptDragAndDrop* intruder : intruders) {
        // The drag flag is set by hand, as no pointer moves here. CheckMatching then runs the
        // zone's own test of the sticker, where the shredder test on the fixture scene links the
        // sticker itself.
        intruder->m_IsDragging = true;
        EXPECT_TRUE(shredding->dropZone->CheckMatching(intruder->gameObject())) << "the mouth eats a \"ch\" word";
        engine->StepSeconds(1.5);
    }
    EXPECT_TRUE(shredding->Won()) << "two shreds win";

    ASSERT_TRUE(StepUntil(*engine, [] { return vl::GameObject::Find("Ex2Level3") != nullptr; }, 40));
    engine->StepFrames(2);
    auto* glassLevel = vl::GameObject::Find("Ex2Level3")->GetComponent<Ex2Level3>();
    ScriptDropZone *right = nullptr, *chWord = nullptr;
    for (auto& s : glassLevel->stickers) {
        // Hidden stickers are passed over, so neither right nor chWord can be one that the child
        // does not see. Among the shown ones the last of each kind is kept.
        if (!s->gameObject()->activeSelf()) continue;
        const WordData& word = *s->GetComponent<ScriptHandleWordData>()->wordData;
        (word.start == std::optional<std::string>("ch") ? chWord : right) = s.get();
    }
    ASSERT_TRUE(right && chWord) << "the only other initial of the database is \"ch\"";
    chWord->LinkObject(glassLevel->magGlass.get());
    glassLevel->CheckDrop(chWord->gameObject());
    EXPECT_FALSE(glassLevel->Won()) << "the glass on a \"ch\" word is a wrong answer";
    engine->StepSeconds(1);
    right->LinkObject(glassLevel->magGlass.get());
    glassLevel->CheckDrop(right->gameObject());
    EXPECT_TRUE(glassLevel->Won());
}
