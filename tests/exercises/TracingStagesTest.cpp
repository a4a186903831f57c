// The tracing scene's board and stages in the real scene "SceneDrawLetter",
// with the stepped clock: stars, taps, the way back, the stage-3 cards and
// the end-of-level events of each stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "exercises/tracing/DrawLetterController.h"
#include "exercises/tracing/DrawLetterGameControl.h"
#include "exercises/tracing/TracingPieces.h"
#include "exercises/tracing/TracingServerSeam.h"
#include "interaction/ScriptAnimCharacter.h"
#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "learner/KidState.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "support/EngineFixture.h"

using namespace vl;

// Runs the board and the game controller in the real tracing scene and checks what a child's taps,
// answers and returns lead to. Open has to come first in each test: it prepares the account,
// clears the static flags and recorded events, loads the scene and fetches the two components the
// tests work on. Some tests then tap signs through injected mouse input, while others set the
// stage by hand and start a later step directly. Most expectations hold only within a time window,
// so the step lengths matter as much as the calls.
class TracingStagesTest : public EngineTest {
protected:
    // May be called again inside one test, so it starts from a clean account each time. The drawn
    // letters are stored before the scene loads, because the board hangs its stars from them while
    // opening.
    void Open(std::vector<std::string> drawn, bool withChild = true) {
        AccountManager::SimulateProcessRestartForTests();
        if (withChild) {
            kid = AccountManager::Shared().CreateLocalKid("Léo");
            kid->state->lettersAlreadyDrawn = std::move(drawn);
            AccountManager::Shared().SetCurrentKid(kid);
        }
        // Recorded events and the two flags are static and outlive a scene load. A numberOK left
        // over from an earlier test would read as a letter already finished.
        EndGameEvents::Clear();
        DrawLetterController::numberOK = false;
        DrawLetterController::wrongAnswer = false;
        ASSERT_TRUE(engine->LoadScene("SceneDrawLetter"));
        engine->StepFrames(1);
        board = GameObject::Find("Board")->GetComponent<DrawLetterGameControl>();
        game = GameObject::Find("MoleGame")->GetComponent<DrawLetterController>();
    }
    // Takes the capital, as the signs are named Sign_A, Sign_B and so on.
    GameObject* Sign(char c) { return GameObject::Find("Letters")->transform()->Find(std::string("Sign_") + c)->gameObject(); }
    // Turns a world point into screen pixels, at 80 pixels a unit around the centre (640, 400).
    // The camera's position is subtracted because it moves between the board and the tracing view:
    // a point 2 right and 1 up of the camera becomes (800, 480). Press and release fall in
    // separate frames so that each is seen.
    void Tap(Vector3 world) {
        Vector3 cam = GameObject::Find("Camera")->transform()->position();
        Vector2 p{640 + 80 * (world.x - cam.x), 400 + 80 * (world.y - cam.y)};
        auto* in = engine->GetSystem<InputSystem>();
        in->InjectMouseButton(0, true, p);
        engine->StepFrames(1);
        in->InjectMouseButton(0, false, p);
        engine->StepFrames(1);
    }
    int Stars(char c) {
        Transform* panel = Sign(c)->transform()->Find("pancarte");
        int n = 0;
        // Adds 1 for each child whose name matches, since the comparison yields 0 or 1. Instances
        // of a template carry the "(Clone)" suffix.
        for (Transform* t : panel->children()) n += t->gameObject()->name() == "Star(Clone)";
        return n;
    }
    std::vector<int> Levels() {
        std::vector<int> out;
        for (const auto& e : EndGameEvents::Recorded()) out.push_back(e.level);
        return out;
    }
    KidDataPtr kid;
    // Both point into the scene loaded by the latest Open, which sets them again.
    DrawLetterGameControl* board = nullptr;
    DrawLetterController* game = nullptr;
};

TEST_F(TracingStagesTest, AStoredLetterHangsOneStarOnItsSign) {
    Open({"a"});
    EXPECT_EQ(Stars('A'), 1);
    EXPECT_EQ(Stars('B'), 0);
    // The stars were already hung while the scene opened, so this second pass has to notice the
    // one that is there.
    board->SetStars();
    EXPECT_EQ(Stars('A'), 1) << "never a second star";
}

TEST_F(TracingStagesTest, WithoutAChildNoStarAndNoSave) {
    Open({}, false);
    ASSERT_EQ(AccountManager::Shared().CurrentKid(), nullptr);
    EXPECT_EQ(Stars('A'), 0);
    // Setting the stage and starting Complete directly skips the three stages and leaves only the
    // ending to check.
    game->stage = "a";
    game->StartRoutine(game->Complete(), "Complete");
    engine->StepSeconds(8);
    EXPECT_TRUE(Log::Contains("loaded scene SceneMenu")) << "the garden opens all the same";
}

TEST_F(TracingStagesTest, TheBoardIgnoresTapsWhileALetterOpensAndStartsItFourSecondsLater) {
    Open({});
    Tap(Sign('A')->transform()->position());
    EXPECT_TRUE(board->isOK);
    EXPECT_FALSE(Sign('A')->GetComponent<Collider>()->enabled());
    EXPECT_EQ(game->stage, "A");
    Tap(Sign('B')->transform()->position());
    EXPECT_EQ(game->stage, "A") << "taps are ignored while the letter opens";
    // About 3.6 s after the first tap, counting the frames the taps used. The next step goes past
    // 4 s.
    engine->StepSeconds(3.5);
    EXPECT_FALSE(game->isStarted);
    engine->StepSeconds(0.6);
    EXPECT_TRUE(game->isStarted);
    EXPECT_EQ(board->positions, 1);
}

TEST_F(TracingStagesTest, BackDuringTheOpeningLeavesTheBoardOpen) {
    Open({});
    Tap(Sign('A')->transform()->position());
    engine->StepSeconds(2.5);
    // positions is 1 for the tracing view and 0 for the board.
    ASSERT_EQ(board->positions, 1) << "the camera heads for the tracing view";
    board->InitExercise();
    // Reaches 5.5 s after the tap, well past the 4 s at which the letter would have started, so a
    // start still pending would show.
    engine->StepSeconds(3);
    EXPECT_FALSE(game->isStarted) << "no letter starts over the open board";
    EXPECT_EQ(board->positions, 0);
}

TEST_F(TracingStagesTest, GoingBackHidesTheButtonInTheSameFrameAndRestoresTheSign) {
    Open({});
    Tap(Sign('C')->transform()->position());
    // Long enough for the letter to have started and for the sign's clip to have run.
    engine->StepSeconds(7);
    GameObject* back = GameObject::Find("Camera")->transform()->Find("LetterBackButton")->gameObject();
    ASSERT_TRUE(back->activeSelf());
    GameObject* rope = Sign('C')->transform()->Find("Rope")->gameObject();
    EXPECT_FALSE(rope->activeSelf()) << "the sign's clip hid its rope";
    game->BackToLetterChoose();
    // Steps one frame at a time and stops in the very frame in which the view returns to the
    // board. A fixed wait would also pass if the button were hidden some frames late. The limit of
    // 40 keeps a failure from looping forever.
    for (int i = 0; i < 40 && board->positions != 0; ++i) engine->StepFrames(1);
    ASSERT_EQ(board->positions, 0);
    EXPECT_FALSE(back->activeSelf()) << "hidden in the frame in which the board view is asked for";
    EXPECT_TRUE(rope->activeSelf());
    EXPECT_EQ(rope->transform()->localPosition().y, 0.f);
    EXPECT_TRUE(Sign('C')->GetComponent<Collider>()->enabled());
    Tap(Sign('C')->transform()->position());
    EXPECT_TRUE(board->isOK) << "the sign can be tapped again";
}

TEST_F(TracingStagesTest, TheStageThreePoolsKeepTheLetterOutOfTheDistractors) {
    const std::set<std::string> vowels{"e", "i", "o", "u", "E", "I", "O", "U"};
    // The cards are drawn at random, so one draw proves little; each round checks a fresh one.
    for (int i = 0; i < 40; ++i) {
        auto a = DrawLetterController::CellLetters("a");
        ASSERT_EQ(a.size(), 4u);
        // Of the four cards two are the letter's own, capital or small, and the other two must
        // come from the vowel set, which leaves out both forms of "a".
        EXPECT_EQ(std::count(a.begin(), a.end(), "A") + std::count(a.begin(), a.end(), "a"), 2);
        for (const auto& c : a)
            if (c != "A" && c != "a") EXPECT_TRUE(vowels.count(c)) << c;
        auto l = DrawLetterController::CellLetters("L");
        EXPECT_EQ(std::count(l.begin(), l.end(), "L") + std::count(l.begin(), l.end(), "l"), 2) << "only the letter's own two cards";
    }
}

TEST_F(TracingStagesTest, StageThreeWantsTheCapitalThenTheSmallLetterAndSendsTheThirdEvent) {
    Open({});
    game->stage = "b";
    game->stageCount = 3;
    game->MatchLetters->gameObject()->SetActive(true);
    game->MixWordsForLevel3();
    // Finds a card by its picture, because the cards are mixed and their places differ from run to
    // run.
    auto cell = [&](const std::string& l) -> GameObject* {
        for (Transform* t : game->MatchLetters->children())
            if (t->gameObject()->GetComponent<SpriteRenderer>()->spriteName() == l) return t->gameObject();
        return nullptr;
    };
    ASSERT_NE(cell("B"), nullptr);
    ASSERT_NE(cell("b"), nullptr);
    game->CheckLetter(cell("b"));
    EXPECT_EQ(game->lastStep, 0) << "the small letter first is wrong";
    EXPECT_TRUE(game->lockAll);
    // Outlasts the lock that a wrong answer sets; an answer given earlier would meet lockAll.
    engine->StepSeconds(1.1);
    game->CheckLetter(cell("B"));
    EXPECT_EQ(game->lastStep, 1);
    EXPECT_TRUE(cell("B")->GetComponent<HighlightMe>()->hold);
    engine->StepSeconds(1.1);
    game->CheckLetter(cell("B"));
    // A wrong answer after the capital keeps the progress at 1, so the child need not find the
    // capital again.
    EXPECT_EQ(game->lastStep, 1) << "the capital twice is wrong";
    engine->StepSeconds(1.1);
    game->CheckLetter(cell("b"));
    EXPECT_EQ(game->lastStep, 2);
    ASSERT_EQ(Levels(), std::vector<int>{3});
    const EndGameEvent& e = EndGameEvents::Recorded()[0];
    EXPECT_EQ(e.word, "b");
    EXPECT_EQ(e.exercice, "8");
    EXPECT_TRUE(e.success);
    EXPECT_FALSE(e.abort);
    // The two wrong answers above do not raise the try count.
    EXPECT_EQ(e.tryCount, 1);
}

TEST_F(TracingStagesTest, BackDuringAConclusionSendsNoEventAndTheNextLetterStartsAtStageOne) {
    Open({});
    Tap(Sign('L')->transform()->position());
    engine->StepSeconds(7);
    DrawLetterController::numberOK = true;  // the mole finished the capital
    engine->StepSeconds(1.5);
    game->BackToLetterChoose();
    // Long enough for the abandoned conclusion to have played out, so an event or a stage change
    // it still had pending would appear.
    engine->StepSeconds(8);
    EXPECT_TRUE(EndGameEvents::Recorded().empty());
    EXPECT_EQ(game->stageCount, 1);
    Tap(Sign('L')->transform()->position());
    engine->StepSeconds(4.5);
    EXPECT_EQ(game->stage, "L") << "the capital again";
    EXPECT_EQ(game->stageCount, 1);
}

TEST_F(TracingStagesTest, AVowelSkipsTheSecondConclusion) {
    float first = Resources::Load<AudioClip>("Audio/drawLetter_lv3_conclusion1")->length();
    for (const char* letter : {"a", "b"}) {
        SCOPED_TRACE(letter);
        Open({});
        // The first round has already logged the garden's loading, and that line would satisfy the
        // check for the second letter.
        Log::ClearHistory();
        // Complete is started without the stages before it, so the character it uses is supplied
        // by hand.
        game->character = GameObject::FindWithTag("Character");
        game->CharacterControl = game->character->GetComponent<ScriptAnimCharacter>();
        game->stage = letter;
        game->StartRoutine(game->Complete(), "Complete");
        // Falls between the two endings: after "a" the garden is already open, while "b" is still
        // in its second conclusion.
        engine->StepSeconds(first + 1.2);
        EXPECT_EQ(Log::Contains("loaded scene SceneMenu"), std::string(letter) == "a");
        engine->StepSeconds(6);
        EXPECT_TRUE(Log::Contains("loaded scene SceneMenu"));
        EXPECT_EQ(kid->state->lettersAlreadyDrawn, std::vector<std::string>{letter});
        EXPECT_NE(kid->FlagUpdate(), KidFlagUpdate::STATE_NONE) << "flagged for the next sync";
    }
}
