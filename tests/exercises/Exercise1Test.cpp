// Exercise 1's three levels in the build's scene over a small word box, and
// the pieces around them: the time line's coin, the not-enough-coins voice
// and the first-name check of the garden.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "exercises/ex1/Exercise1Level1.h"
#include "exercises/ex1/Exercise1Level2.h"
#include "exercises/ex1/Exercise1Level3.h"
#include "interaction/ScenarioProvider.h"
#include "interaction/ScriptAnimCharacter.h"
#include "interaction/ScriptClickableElement.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "interaction/ScriptHandleWordData.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "server/ScriptEventTracker.h"
#include "server/TovrinAnalytics.h"
#include "support/ContentFixture.h"
#include "wordbank/CheckKidSound.h"
#include "wordbank/NotEnoughCoins.h"
#include "wordbank/WordProgressArrow.h"
#include "exercises/ExerciseWordsFixture.h"

// Drives the real scene by calling the handlers that taps and drops would reach, then steps the
// engine to let sounds and movements run. Loading replaces the scene's objects, so level, card and
// zone pointers must be fetched again after each Load or Next.
class Exercise1 : public ExerciseWordsTest {
protected:
    void Load() {
        ASSERT_TRUE(engine->LoadScene("SceneExercise1"));
        // The frames let the manager and its first level start; before that there may be no
        // current level or word to look at.
        engine->StepFrames(2);
    }
    GameManager* Manager() { return vl::GameObject::Find("GameManager")->GetComponent<GameManager>(); }
    template <class T>
    T* Level() {
        // Gives null both when no level is running and when the current one is of another type, so
        // a test can use it to check which level has been reached.
        return Manager()->CurrentLevel() ? Manager()->CurrentLevel()->GetComponent<T>() : nullptr;
    }
    // The level after the current one, started.
    template <class T>
    T* Next() {
        Manager()->NextLevel(nullptr);
        engine->StepFrames(2);
        return Level<T>();
    }
    // The host counts as tappable only while its 2D collider is enabled; a host without a collider
    // counts as not tappable.
    bool HostTappable() {
        auto* c = vl::GameObject::FindWithTag("Character")->GetComponent<vl::Collider2D>();
        return c && c->enabled();
    }
    static WordDataPtr WordOf(vl::GameObject* go) {
        // The argument true also finds the word holder on an inactive child, so cards whose
        // content is hidden can still be identified.
        return go->GetComponentInChildren<ScriptHandleWordData>(true)->GetWordData();
    }
};

TEST_F(Exercise1, AWrongDropSendsTheStickerHomeWithTheWrongSoundAndCountsNoTry) {
    Load();
    auto* level = Level<Exercise1Level1>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(Manager()->listWords.size(), 4u);
    EXPECT_EQ(Manager()->selection, std::vector<std::string>{level->currentWord->Text()});
    vl::GameObject* wrong = nullptr;
    // The zones look alike from outside; what tells a wrong one apart is the name of the function
    // it calls when filled.
    for (auto& z : level->dropZones)
        if (z->GetComponent<ScriptDropZone>()->functionZoneFilled == "WrongAnswer") wrong = z.get();
    ASSERT_NE(wrong, nullptr);
    EXPECT_NE(WordOf(wrong), level->currentWord);
    auto* sticker = level->dragWords[0]->GetComponent<ScriptDragAndDrop>();
    // The starting place is noted before the sticker is moved, since it is what the return is
    // measured against.
    vl::Vector3 home = sticker->startPosition;
    sticker->transform()->SetPosition(wrong->transform()->position());
    // Reproduces a drop by hand: the sticker is placed on the zone, linked to it, and then the
    // handler is called. The link has to exist first, because the handler finds the sticker to
    // send back through the zone.
    wrong->GetComponent<ScriptDropZone>()->LinkObject(sticker);
    level->WrongAnswer(wrong);
    EXPECT_EQ(wrong->GetComponent<ScriptDropZone>()->GetObjectLinked(), nullptr);
    auto* speaker = vl::GameObject::FindWithTag("WordSpeaker")->GetComponent<vl::AudioSource>();
    ASSERT_NE(speaker->clip, nullptr);
    EXPECT_EQ(speaker->clip->name(), "wrong");
    // The way home is animated, so the position and the restored dragging are checked only after
    // time has passed.
    engine->StepSeconds(1.5);
    vl::Vector3 at = sticker->transform()->position();
    EXPECT_NEAR(at.x, home.x, 1e-3);
    EXPECT_NEAR(at.y, home.y, 1e-3);
    EXPECT_TRUE(sticker->draggable);
    // The counter starts at 1 and a wrong drop leaves it there, whereas a wrong tap in level 2
    // raises it to 2.
    EXPECT_EQ(Manager()->GetComponent<ScriptEventTracker>()->tryCount, 1);

    // Without a word speaker the sound is left out, with a warning.
    vl::Object::DestroyImmediate(vl::GameObject::FindWithTag("WordSpeaker"));
    // The level keeps its own reference to the speaker, so both the object and this reference must
    // go before the next wrong answer has to search by tag and come up empty.
    level->wordSpeaker = nullptr;
    wrong->GetComponent<ScriptDropZone>()->LinkObject(sticker);
    level->WrongAnswer(wrong);
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "LevelManager :: PlayOnWordSpeaker :: no object tagged WordSpeaker"));
}

TEST_F(Exercise1, TheDragTutorialPlaysOnTheFirstThreeIntrosAndADragInTheIntroEndsItButCounts) {
    struct Case {
        int played;
        bool dragged;
        int after;
        bool handShown;
    } cases[] = {{0, false, 1, true}, {2, false, 3, true}, {3, false, 3, false}, {1, true, 2, false}};
    // The counter stops at 3: starting from 0 or 2 the hand is shown and one is added, while from
    // 3 nothing changes. In the last case the child has already dragged, so the count goes from 1
    // to 2 without the hand.
    for (const auto& c : cases) {
        kid->state->exercise1DaDTutorialPlayed = c.played;
        Load();
        auto* level = Level<Exercise1Level1>();
        // Set before IntroEnd, which decides from it whether the hand still has anything to teach.
        level->dragDone = c.dragged;
        level->IntroEnd();
        engine->StepFrames(1);
        EXPECT_EQ(kid->state->exercise1DaDTutorialPlayed, c.after) << c.played;
        EXPECT_EQ(level->Hand->activeSelf(), c.handShown) << c.played;
        // Long enough for the hand's demonstration to finish. Dragging has to be available in all
        // the cases afterwards, whether or not the hand was shown.
        engine->StepSeconds(5);
        EXPECT_FALSE(level->Hand->activeSelf());
        EXPECT_TRUE(level->dragWords[0]->GetComponent<ScriptDragAndDrop>()->draggable) << "interaction back on";
    }
}

TEST_F(Exercise1, AnEventOfTheIntroBeforeSetUpSaysTheSelectedWord) {
    Load();
    auto* level = Level<Exercise1Level1>();
    // Recreates the moment when the intro speaks before the level has chosen its word. The event
    // then has to fall back on the manager's selection, and must still finish, or the scenario
    // would wait for it.
    level->currentWord = nullptr;
    auto action = std::make_shared<ActionData>();
    action->IsEvent = true;
    action->Value = "currentWord";
    level->PlayEvent(action);
    engine->StepSeconds(3);
    EXPECT_TRUE(action->isFinished);
    EXPECT_FALSE(vl::Log::Contains(vl::LogLevel::Warning, "no word to say yet"));
    EXPECT_FALSE(vl::Log::Contains(vl::LogLevel::Error, "Word data was null"));
}

TEST_F(Exercise1, TheRightWordOfLevel2IsReadThenCheeredThenPraisedThenClosedAndNeverReArmed) {
    Load();
    auto* level = Next<Exercise1Level2>();
    ASSERT_NE(level, nullptr);
    level->DEBUG = true;
    vl::GameObject* right = nullptr;
    vl::GameObject* wrong = nullptr;
    // The parenthesised conditional yields the variable itself, so each zone is stored in either
    // right or wrong. With several wrong zones the last one is kept, which is enough here.
    for (auto& z : level->clikZones) (WordOf(z.get())->Text() == Manager()->selection[0] ? right : wrong) = z.get();
    ASSERT_TRUE(right && wrong);
    level->CheckAnswer(wrong);
    EXPECT_EQ(Manager()->GetComponent<ScriptEventTracker>()->tryCount, 2) << "a wrong tap is a try";
    // Clears what the wrong tap logged, so the list gathered below holds only what follows the
    // right answer.
    vl::Log::ClearHistory();
    level->CheckAnswer(right);
    EXPECT_TRUE(level->Won());
    // The intro's end after the winning tap turns nothing back on.
    level->AnimEnd(1);
    EXPECT_FALSE(right->GetComponent<ScriptClickableElement>()->isClickable);
    EXPECT_FALSE(HostTappable());
    // A second tap on the right answer must not start another closing sequence; if it did, the
    // identifiers below would appear twice.
    level->CheckAnswer(right);
    engine->StepSeconds(20);
    std::vector<int> ends;
    for (const auto& line : vl::Log::History()) {
        const std::string prefix = "LevelManager :: AnimEnd ";
        if (line.text.rfind(prefix, 0) != 0) continue;
        int id = std::stoi(line.text.substr(prefix.size()));
        // Other animation ends, such as the 1 sent by hand above, are ignored. These four mark the
        // steps whose order matters: the word read, the cheer, the praise and the closing.
        if (id == 998 || id == 999 || id == 2 || id == 4) ends.push_back(id);
    }
    EXPECT_EQ(ends, (std::vector<int>{998, 999, 2, 4})) << "one chain, in order";
    EXPECT_NE(Level<Exercise1Level3>(), nullptr);
}

TEST_F(Exercise1, Level3PairsEachCardOnceAndLeavesOpenAndWaitingCardsAlone) {
    // Cards by word: A, B, C twice each; a step is a card ("A1") or a pause ("wait").
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        // Counts cards, not pairs, so one pair found gives 2 and a finished game gives 6.
        size_t paired;
        bool won;
    } cases[] = {
        {"the waiting card tapped again does not pair with itself", {"A1", "A1"}, 0, false},
        {"a pair", {"A1", "A2"}, 2, false},
        {"a paired card is left alone", {"A1", "A2", "A1", "B1", "A2", "B2"}, 4, false},
        {"a pair tapped again counts once", {"A1", "A2", "A2", "A1", "B1", "B2"}, 4, false},
        {"cards being turned back are left alone", {"A1", "B1", "A1", "B1", "wait", "A1", "A2"}, 2, false},
        {"all pairs", {"A1", "B1", "wait", "A1", "A2", "B1", "B2", "C1", "C2"}, 6, true},
    };
    // In the turning-back case A1 and B1 do not match, and the next two taps fall while they are
    // still open, so they are ignored. After the wait A1 and A2 make the only pair, hence 2.
    for (const auto& c : cases) {
        Load();
        // Both advances happen before any frame is stepped, so the test goes to level 3 without
        // playing level 2.
        Manager()->NextLevel(nullptr);
        Manager()->NextLevel(nullptr);
        engine->StepFrames(2);
        auto* level = Level<Exercise1Level3>();
        ASSERT_NE(level, nullptr);
        std::map<std::string, vl::GameObject*> card;
        // Cards of a pair share one word record, so the record's address is enough to group them.
        // Letters are given in the order the words are met, whatever the shuffle.
        std::map<const WordData*, char> group;
        for (auto& go : level->clikZones) {
            const WordData* w = WordOf(go.get()).get();
            // The right side of an assignment is evaluated before the left, so the size is read
            // before the new word is inserted: the first word gets 'A' and the second 'B'.
            if (!group.count(w)) group[w] = static_cast<char>('A' + group.size());
            // The first card of a word gets the digit 1 and the next one 2. A third card would
            // overwrite the second, and the size check below would then find fewer than six.
            std::string key = std::string(1, group[w]) + (card.count(std::string(1, group[w]) + "1") ? "2" : "1");
            card[key] = go.get();
        }
        ASSERT_EQ(card.size(), 6u);
        ASSERT_EQ(level->CardsInPlay(), 6u);
        for (const auto& step : c.steps) {
            // The pause gives a mismatched pair time to turn back and become tappable again.
            if (step == "wait") engine->StepSeconds(1.2);
            else level->ClickMemory(card[step]);
            engine->StepFrames(1);
        }
        EXPECT_EQ(level->clickZonesValidate.size(), c.paired) << c.name;
        EXPECT_EQ(level->Won(), c.won) << c.name;
        // Interaction on again (an intro's end) opens no card that is open or paired.
        level->IntroEnd();
        for (auto& paired : level->clickZonesValidate)
            EXPECT_FALSE(paired->GetComponent<vl::Collider>()->enabled()) << c.name;
    }
}

TEST_F(Exercise1, AFinishedWordIsPaidOneCoinOnItsFirstShowingOnly) {
    Load();
    WordDataPtr word = kid->state->WordBox()[0];
    words->SetWordSelected(word);
    // Marks exercise 1 as done on the selected word. The next line makes sure that this is enough
    // to finish the word, because the coin is paid only for a finished one.
    word->FinishExercise("1", true);
    ASSERT_TRUE(word->isFinished());
    int coins = kid->state->rewardGold;
    vl::GameObject* timeLine = Manager()->WordTimeLine.get();
    // Showing the time line is what pays the coin, so the balance has to be read before this.
    timeLine->SetActive(true);
    engine->StepFrames(2);
    EXPECT_EQ(kid->state->rewardGold, coins + 1);
    EXPECT_TRUE(word->isFinishedCoinAlreadyClaimed);
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "WordProgressArrow :: SendRequestFetch error invalidToken"))
        << "signed out, the batch is refused at once; the child stays flagged for the next one";
    EXPECT_EQ(kid->FlagUpdate(), KidFlagUpdate::STATE_UPDATE);
    // Hiding and showing it again is a second showing. The claimed flag on the word holds the
    // balance at one coin more than before, and the buttons appear once the two seconds have
    // passed.
    timeLine->SetActive(false);
    timeLine->SetActive(true);
    engine->StepSeconds(2);
    EXPECT_EQ(kid->state->rewardGold, coins + 1);
    EXPECT_TRUE(timeLine->GetComponent<WordProgressArrow>()->ReplayButton->activeSelf());
    EXPECT_TRUE(timeLine->GetComponent<WordProgressArrow>()->BackArrow->activeSelf());

    // Showing the time line with no word selected must end in a logged error and not in a crash.
    words->SetWordSelected(nullptr);
    timeLine->SetActive(false);
    timeLine->SetActive(true);
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "WordProgressArrow :: null SelectedWord"));
}

TEST_F(Exercise1, TheNotEnoughCoinsVoiceDucksTheMusicForItsLengthAndIsNotRepeatedMeanwhile) {
    vl::GameObject* musicObject = vl::GameObject::Create("Music");
    auto* music = musicObject->AddComponent<vl::AudioSource>();
    vl::GameObject* levels = vl::GameObject::Create("Levels");
    auto* voice = levels->AddComponent<vl::AudioSource>();
    // 44100 samples in one channel at 44100 Hz make a clip of exactly one second, the length the
    // timings below rely on.
    voice->clip = vl::AudioClip::Create("talk_notEnoughCoins", 44100, 1, 44100);
    auto* coins = levels->AddComponent<NotEnoughCoins>();
    coins->music = music;
    engine->StepFrames(1);
    levels->SendMessage("PlayNotEnoughCoins");
    EXPECT_FLOAT_EQ(music->volume, 0.1f);
    engine->StepSeconds(0.5);
    // The second request comes at 0.5 s and the check at 1.1 s. Had it restarted the voice, the
    // music would stay low until 1.5 s and the check would still find 0.1.
    levels->SendMessage("PlayNotEnoughCoins");
    engine->StepSeconds(0.6);
    EXPECT_FLOAT_EQ(music->volume, 1.f) << "back after the clip's one second, not restarted";
    // The music is optional: with none assigned, the request and the wait after it only have to
    // run through without a crash.
    coins->music = nullptr;
    levels->SendMessage("PlayNotEnoughCoins");
    engine->StepSeconds(1.2);
}

TEST_F(Exercise1, TheFirstNameCheckPassesASpokenNameOrABoughtWordAndOtherwiseOpensThePopup) {
    vl::GameObject* go = vl::GameObject::Create("SoundCheck");
    auto* check = go->AddComponent<CheckKidSound>();
    struct Case {
        const char* name;
        bool hasWord;
        bool expected;
    } cases[] = {{"Pilo", false, true}, {"Zorglubine", true, true}, {"Zorglubine", false, false}, {"Adam", false, true}};
    for (const auto& c : cases) {
        kid->firstname = c.name;
        // The box carries over from one case to the next, so it is emptied or refilled for each.
        // The unknown name passes with a word in the box and fails without one; known names pass
        // with an empty box.
        if (!c.hasWord) kid->state->WordBox().clear();
        else if (kid->state->WordBox().empty()) kid->state->WordBox().push_back(db->words[0]);
        EXPECT_EQ(check->validateKid(), c.expected) << c.name;
    }
    // Left by the third case, the only refusal in the loop, which had no popup to open. Once a
    // popup is assigned, the same refusal opens it.
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Warning, "CheckKidSound :: validateKid :: no first-name recording popup"));
    vl::GameObject* popup = vl::GameObject::Create("Popup");
    popup->SetActive(false);
    check->recordNamePopup = popup;
    kid->firstname = "Zorglubine";
    EXPECT_FALSE(check->validateKid());
    EXPECT_TRUE(popup->activeSelf());
    // With no current child the check has to refuse rather than dereference one. It comes last
    // because the fixture's child is no longer current from here on.
    CurrentKidAccess::Override(nullptr);
    EXPECT_FALSE(check->validateKid()) << "no child";
}
