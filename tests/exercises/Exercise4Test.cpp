// Exercise 4 in its own scene: the sound choice, the squirrel's nuts and its
// one sequence host, the example word's places and line-up, and the glass.
#include <gtest/gtest.h>

#include <algorithm>

#include "exercises/ex4/Ex4Level0.h"
#include "exercises/ex4/Ex4Level1.h"
#include "exercises/ex4/Ex4Level2.h"
#include "exercises/ex4/Ex4Level3.h"
#include "exercises/ex4/Exercise4Manager.h"
#include "exercises/framework/Shredder.h"
#include "interaction/ActionData.h"
#include "interaction/ScenarioPlayer.h"
#include "interaction/ScriptAnimCharacter.h"
#include "platform/physics/Collider2D.h"
#include "interaction/ScenarioProvider.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordFixture.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"
#include "server/ScriptEventTracker.h"
#include "server/TovrinAnalytics.h"
#include "support/ContentFixture.h"

namespace {
const std::string kGreenAn = "<color=#409E43>an</color>";
// Counts the coloured pieces and not the bare letters: "ananas" with both its sounds coloured
// gives 2, and a text that shows "an" in black gives 0.
size_t Greens(const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find(kGreenAn); at != std::string::npos; at = text.find(kGreenAn, at + 1)) ++n;
    return n;
}
}

class Exercise4 : public ContentEngineTest {
protected:
    std::shared_ptr<WordDB> db = std::make_shared<WordDB>();
    KidDataPtr kid = std::make_shared<KidData>();
    // Null until SetUpWords has run, so a test must call that before it selects a word. TearDown
    // resets the shared provider this came from.
    WordProvider* words = nullptr;

    // `withSound`: the words outside the box that hold "an".
    void SetUpWords(std::initializer_list<std::pair<const char*, bool>> withSound) {
        // The inner lambda captures an `initializer_list`, which does not own its elements. It
        // must therefore be used within the full expression that builds it, as the calls below do
        // by handing it straight to Word; don't keep it in a variable.
        auto valid = [](std::initializer_list<const char*> sounds) {
            return [sounds](WordData& d) {
                d.validForEx1 = d.validForEx4 = true;
                d.sounds = wordfixture::Texts(sounds.begin(), sounds.end());
            };
        };
        // These two words go into the database and, as separate copies, into the child's word box,
        // so a change to a box word leaves the database's word as it was. Tests rely on the order:
        // WordBox()[0] is "gant" and WordBox()[1] is "ananas".
        for (const char* w : {"gant", "ananas"}) {
            auto word = wordfixture::Word(w, std::string(1, w[0]), valid({"an"}));
            db->words.push_back(word);
            kid->state->WordBox().push_back(std::make_shared<WordData>(*word));
        }
        // The first letter is taken as a single byte, which is right only for words that begin
        // with an ASCII letter; "é" takes two bytes in UTF-8. A word with `false` is still valid
        // for the exercise but lists no sound.
        for (auto [w, listed] : withSound)
            db->words.push_back(wordfixture::Word(w, std::string(1, w[0]), listed ? valid({"an"}) : valid({})));
        // Fillers that are valid for the exercise but list no sound, so each test has words that
        // must not fit.
        for (const char* w : {"lune", "moto", "vélo"}) db->words.push_back(wordfixture::Word(w, std::string(1, w[0]), valid({})));
        words = WordProvider::UseShared(db);
    }

    // The tracker, the analytics and the scenario provider keep state outside the fixture, so they
    // are reset here to stop one test's counts and logs from reaching the next. The kid is put in
    // place before a test loads the scene.
    void SetUp() override {
        ContentEngineTest::SetUp();
        ScriptEventTracker::ClearForTests();
        TovrinAnalytics::ResetForTests();
        ScenarioProvider::ResetForTests();
        kid->firstname = "Zoé";
        CurrentKidAccess::Override(kid);
    }
    // Undoes the two global replacements, the kid and the shared words, before the base class
    // takes the engine down.
    void TearDown() override {
        CurrentKidAccess::ClearOverride();
        WordProvider::ResetShared();
        ContentEngineTest::TearDown();
    }
    // On failure the whole log history is added to the test's report, so the cause can be read
    // there and not just "false".
    void Load() {
        bool ok = engine->LoadScene("SceneExercise4");
        if (!ok)
            for (const auto& l : vl::Log::History()) ADD_FAILURE() << l.text;
        ASSERT_TRUE(ok);
    }
    // Looked up afresh at each call, because a scene load replaces the objects. It does not check
    // for null, so the exercise scene must be loaded.
    static Exercise4Manager* Manager() { return vl::GameObject::Find("GameManager")->GetComponent<Exercise4Manager>(); }
    // Gives null when no object has that name, which lets tests ask whether the exercise has
    // reached a level yet.
    template <class L>
    static L* Level(const char* name) {
        vl::GameObject* go = vl::GameObject::Find(name);
        return go ? go->GetComponent<L>() : nullptr;
    }
    // The board, the child's choice of "an", and the walk to level 1.
    Ex4Level1* ToNuts() {
        Load();
        engine->StepSeconds(0.7);
        // The choice is passed as an object whose name is the sound, so a bare object called "an"
        // stands in for the board's button.
        Manager()->SelectSound(vl::GameObject::Create("an"));
        engine->StepSeconds(1.6);
        return Level<Ex4Level1>("Ex4Level1");
    }
    // Then on through the walk to `level` (2 or 3).
    template <class L>
    L* ToLevel(const char* name, int level) {
        if (!ToNuts()) return nullptr;
        // Runs one time fewer than the level's number, since ToNuts already stands on level 1: for
        // level 3 it moves on twice. The 2.5 s let each walk finish before the next call.
        for (int i = 1; i < level; ++i) {
            Manager()->GotoNextLevel(true);
            engine->StepSeconds(2.5);
        }
        return Level<L>(name);
    }
    static vl::Animation* Squirrel() { return vl::GameObject::Find("Squirrel")->GetComponent<vl::Animation>(); }
    // Without a source or a clip this is an empty string, so a test that expects a clip fails on
    // the comparison and does not crash.
    static std::string SquirrelClip() {
        auto* source = vl::GameObject::Find("Squirrel")->GetComponent<vl::AudioSource>();
        return source && source->clip ? source->clip->name() : "";
    }
    static bool Tappable(vl::Component* c) { return c->GetComponent<vl::Collider>()->enabled(); }
    // Returns a reference to the live text, so it shows later recolouring but must not be kept
    // once the object is gone.
    static const std::string& Shown(vl::GameObject* go) { return go->GetComponentInChildren<vl::TextMesh>(true)->text; }
    static const std::string& Shown(vl::Component* c) { return Shown(c->gameObject()); }
    // The count starts at 1 and not at 0, so tests either expect 1 for "no mistake" or compare
    // with a value read earlier.
    static int Tries() { return vl::GameObject::Find("GameManager")->GetComponent<ScriptEventTracker>()->tryCount; }
};

TEST_F(Exercise4, ThePlayedWordChoosesItsUnplayedSoundWithoutTheBoardsTalk) {
    SetUpWords({{"volcan", true}});
    // Selects "gant", whose one sound, "an", has not been played yet. That alone must fill the
    // selection: SelectSound is not called anywhere in this test.
    words->SetWordSelected(kid->state->WordBox()[0]);
    Load();
    engine->StepSeconds(0.7);
    EXPECT_EQ(Manager()->selection, (std::vector<std::string>{"an"}));
    EXPECT_EQ(Manager()->SelectedSound, "an");
    EXPECT_EQ(Manager()->sign->textMesh->text, "an");
    auto* board = Level<Ex4Level0>("Ex4Level0");
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->scenarioPlayer->GetScenarioTag(), LevelBase::kTagIntro) << "no intro talk";
    engine->StepSeconds(1.5);
    EXPECT_NE(Level<Ex4Level1>("Ex4Level1"), nullptr) << "the squirrel's talk clip walks on to the nuts";
}

TEST_F(Exercise4, ASecondChoiceOnlySilencesTheHostAndAReplayedSoundIsKeptOnce) {
    SetUpWords({{"volcan", true}});
    // Serves two checks: a sound already played must not be preselected, and ending the exercise
    // with it again must not add a second entry.
    kid->state->exercise4State.AddPlayedWith("an");
    Load();
    engine->StepSeconds(0.7);
    EXPECT_TRUE(Manager()->selection.empty()) << "a played sound is not preselected";
    auto* board = Level<Ex4Level0>("Ex4Level0");
    Manager()->SelectSound(vl::GameObject::Create("an"));
    // Switched on by hand first, so that the disabled collider found below can only come from the
    // second choice.
    board->EnabledCharacterInteraction(true);
    Manager()->SelectSound(vl::GameObject::Create("ou"));
    EXPECT_EQ(Manager()->selection, (std::vector<std::string>{"an"}));
    EXPECT_EQ(Manager()->sign->textMesh->text, "an");
    EXPECT_FALSE(vl::GameObject::Find("Squirrel")->GetComponent<vl::Collider2D>()->enabled());
    Manager()->ExerciseEnd();
    EXPECT_EQ(kid->state->exercise4State.playedWith, (std::vector<std::string>{"an"}));
    EXPECT_EQ(kid->state->GetCompletedNumberForExercise("4"), 1);
}

TEST_F(Exercise4, EachNutSaysASoundAndOnlyTheRightOneFitsTheCorrectZone) {
    SetUpWords({{"volcan", true}});
    Ex4Level1* level = ToNuts();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(Manager()->listWords.size(), 3u);
    // Minus one means "not found yet", which is also the tag of a nut that does not fit.
    int right = -1;
    for (size_t i = 0; i < level->nuts.size(); ++i) {
        ScriptDragAndDrop* nut = level->nuts[i].get();
        WordDataPtr item = nut->GetComponent<ScriptHandleWordData>()->wordData;
        ASSERT_NE(item, nullptr);
        if (item->Text() == "an") {
            right = static_cast<int>(i);
            // The right nut's tag is its own index, and the correct zone carries the same number.
            // If "an" is on nut 1, nut 1 and the correct zone have tag 1, while the other nuts and
            // the incorrect zone have -1.
            EXPECT_EQ(nut->tagDragAndDrop, right);
        } else {
            EXPECT_EQ(nut->tagDragAndDrop, -1) << item->Text();
        }
    }
    ASSERT_GE(right, 0) << "one nut says the chosen sound";
    EXPECT_EQ(level->correctDropZone->tagDragAndDrop, right);
    EXPECT_EQ(level->incorrectDropZone->tagDragAndDrop, -1);
    vl::Transform* host = level->transform()->Find(NutSound::kHostName);
    ASSERT_NE(host, nullptr) << "the sequence host is a child of the level";
    EXPECT_EQ(NutSound::animPlayer->gameObject(), host->gameObject());
    EXPECT_FLOAT_EQ(host->localScale().x, 0);
    EXPECT_TRUE(vl::Log::Contains("SceneExercise4 Playing with sound : an From "));
}

TEST_F(Exercise4, AWrongNutIsTastedAndSpatHomeAndTheOthersWaitForIt) {
    SetUpWords({{"volcan", true}});
    Ex4Level1* level = ToNuts();
    ASSERT_NE(level, nullptr);
    engine->StepSeconds(0.5);
    ScriptDragAndDrop *wrong = nullptr, *other = nullptr;
    // The first nut tagged -1 becomes `wrong`, and each remaining nut overwrites `other`, so the
    // last of them stays. Tags of -1, 1, -1 give nut 0 as `wrong` and nut 2 as `other`.
    for (auto& nut : level->nuts) (nut->tagDragAndDrop == -1 && !wrong ? wrong : other) = nut.get();
    ASSERT_TRUE(wrong && other);
    vl::Vector3 home = wrong->transform()->position();
    auto* nut = wrong->GetComponent<NutSound>();
    // No pointer drags anything here, so the test does by hand what a drop involves: first the
    // link between zone and nut, then the nut's own OnDrop.
    level->incorrectDropZone->LinkObject(wrong);
    nut->OnDrop(level->incorrectDropZone->gameObject());
    EXPECT_EQ(SquirrelClip(), "3_lv1_squirrel_rejects");
    EXPECT_FALSE(Tappable(other)) << "the other nuts wait";
    engine->StepSeconds(nut->scaleTime + 0.05);
    EXPECT_FALSE(nut->sprite->activeSelf()) << "in the squirrel's mouth";
    EXPECT_TRUE(Squirrel()->IsPlaying(nut->eatAnimBad));
    // Time from the start of the tasting clip to the moment the nut comes out. The two steps that
    // follow stop just short of that moment and then cross it, so a nut that reappears too early
    // or too late fails.
    float tasting = Squirrel()->GetState(nut->eatAnimBad)->length() - NutSound::kSpitTime;
    engine->StepSeconds(tasting - 0.1);
    EXPECT_FALSE(nut->sprite->activeSelf());
    engine->StepSeconds(0.2);
    EXPECT_TRUE(nut->sprite->activeSelf()) << "spat out " << NutSound::kSpitTime << " s before the clip's end";
    EXPECT_EQ(level->incorrectDropZone->GetObjectLinked(), nullptr);
    EXPECT_FALSE(Tappable(other)) << "not before the nut is home";
    engine->StepSeconds(wrong->restorePositionTime + 0.1);
    EXPECT_NEAR(wrong->transform()->position().x, home.x, 1e-3);
    EXPECT_TRUE(Tappable(other));
    EXPECT_TRUE(wrong->draggable);
    EXPECT_EQ(Tries(), 1) << "a wrong nut is no try";
    EXPECT_FALSE(level->Won());
}

TEST_F(Exercise4, TheRightNutIsEatenAndTheConclusionLeadsToLevelTwo) {
    SetUpWords({{"volcan", true}});
    Ex4Level1* level = ToNuts();
    ASSERT_NE(level, nullptr);
    ScriptDragAndDrop* right = nullptr;
    for (auto& nut : level->nuts)
        if (nut->tagDragAndDrop >= 0) right = nut.get();
    ASSERT_NE(right, nullptr);
    auto* nut = right->GetComponent<NutSound>();
    level->correctDropZone->LinkObject(right);
    nut->OnDrop(level->correctDropZone->gameObject());
    EXPECT_EQ(SquirrelClip(), "3_lv1_squirrel_eats");
    engine->StepSeconds(nut->scaleTime + 0.05);
    EXPECT_FALSE(nut->sprite->activeSelf());
    EXPECT_TRUE(Squirrel()->IsPlaying(nut->eatAnimGood));
    // Sent by hand with the zone as its argument, because no real drop takes place that would
    // report to the level.
    level->gameObject()->SendMessage("CheckLevelCompletion", vl::Value(level->correctDropZone->gameObject()));
    EXPECT_TRUE(level->Won());
    // One step ends 0.1 s before the delay is over and the next ends 0.1 s after it, which pins
    // the start of the conclusion between the two.
    engine->StepSeconds(Ex4Level1::kConclusionDelay - 0.1);
    EXPECT_NE(SquirrelClip(), Ex4Level1::kConclusion);
    engine->StepSeconds(0.2);
    EXPECT_EQ(SquirrelClip(), Ex4Level1::kConclusion);
    // Read now, while the conclusion is still the source's current clip.
    float length = vl::GameObject::Find("Squirrel")->GetComponent<vl::AudioSource>()->clip->length();
    EXPECT_NE(level->scenarioPlayer->GetScenarioTag(), LevelBase::kTagComplete) << "the complete talk is never played";
    // The conclusion was already about 0.1 s old, so this stops roughly 0.4 s after its end, short
    // of the half second. The next 0.4 s bring it to about 0.8 s and past the change of level.
    engine->StepSeconds(length + 0.3);
    EXPECT_EQ(Manager()->Index(), 1);
    engine->StepSeconds(0.4);
    EXPECT_EQ(Manager()->Index(), 2) << "AnimEnd(4) half a second after the conclusion";
    EXPECT_NE(Level<Ex4Level2>("Ex4Level2"), nullptr);
}

TEST_F(Exercise4, ANutPutBackElsewhereOpensAndClosesTheMouthAndADropSilencesTheSquirrel) {
    SetUpWords({{"volcan", true}});
    Ex4Level1* level = ToNuts();
    ASSERT_NE(level, nullptr);
    auto* nut = level->nuts[0]->GetComponent<NutSound>();
    auto* host = vl::GameObject::Find("Squirrel")->GetComponent<ScriptAnimCharacter>();
    // Silences the level's opening talk and lets two frames pass, so the clips checked next come
    // from the drag and not from talking.
    host->StopTalk();
    engine->StepFrames(2);
    nut->OnDragStart();
    // The state is fetched once and read again after the drag ends: the same clip runs forwards at
    // speed 1 to open the mouth and at -1 to close it.
    vl::AnimationState* wait = Squirrel()->GetState(nut->waitAnim);
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(Squirrel()->IsPlaying(nut->waitAnim));
    EXPECT_FLOAT_EQ(wait->speed, 1);
    engine->StepSeconds(0.5);
    nut->OnDragEnd();
    engine->StepFrames(1);
    EXPECT_FLOAT_EQ(wait->speed, -1) << "the mouth closes: the wait clip backwards";
    EXPECT_TRUE(Squirrel()->IsPlaying(nut->standAnim));

    // 44100 * 3 samples on one channel at 44100 Hz make a line of 3 s, so it is far from over two
    // frames later and only the drop can cut it short.
    host->StartAnimationTalk(vl::AudioClip::Create("line", 44100 * 3, 1, 44100));
    engine->StepFrames(2);
    ASSERT_TRUE(host->isTalking());
    level->incorrectDropZone->LinkObject(level->nuts[0].get());
    nut->OnDrop(level->incorrectDropZone->gameObject());
    EXPECT_EQ(SquirrelClip(), "3_lv1_squirrel_rejects") << "a drop cuts the squirrel's line short";
}

TEST_F(Exercise4, EveryPlayOfTheSceneMakesItsOwnHostAndItsNutsStillWork) {
    SetUpWords({{"volcan", true}});
    ASSERT_NE(ToNuts(), nullptr);
    // Kept in a static member, so the handle outlives the scene. It must turn false once its
    // object is destroyed, or the second visit would hold on to a dead host.
    vl::Ref<NutSound> first = NutSound::animPlayer;
    ASSERT_TRUE(first);
    ASSERT_TRUE(engine->LoadScene("SceneMenu"));
    engine->StepSeconds(0.5);
    EXPECT_FALSE(NutSound::animPlayer) << "gone with its level";
    Ex4Level1* level = ToNuts();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(NutSound::animPlayer);
    EXPECT_NE(NutSound::animPlayer->gameObject()->transform()->parent(), nullptr);
    EXPECT_EQ(NutSound::animPlayer->transform()->parent()->gameObject(), level->gameObject());
    // Checking that the new host exists is not enough. A full drag and release shows that the nuts
    // of the second visit really drive it.
    auto* nut = level->nuts[1]->GetComponent<NutSound>();
    nut->OnDragStart();
    engine->StepSeconds(0.3);
    nut->OnDragEnd();
    engine->StepFrames(1);
    EXPECT_FLOAT_EQ(Squirrel()->GetState(nut->waitAnim)->speed, -1) << "the new host runs the mouth's sequence";
}

TEST_F(Exercise4, WordsListingTheSoundFitThePlacesAndLineUpGreenAfterTheExample) {
    SetUpWords({{"temps", true}});
    words->SetWordSelected(kid->state->WordBox()[1]);
    kid->state->exercise4State.AddPlayedWith("an");  // no preselection: the test chooses
    auto* level = ToLevel<Ex4Level2>("Ex4Level2", 2);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Shown(level->soundDoor.get()), "an") << "the sound panel shows the sound from the start";
    EXPECT_EQ(level->example->GetComponent<ScriptHandleWordData>()->wordData->Text(), "écran");
    std::vector<ScriptDragAndDrop*> with, without;
    // "temps" is here because it lists the sound without containing the letters "an". Fitting a
    // place goes by the word's list of sounds, while colouring goes by its letters.
    for (auto& s : level->stickers) {
        const std::string text = s->GetComponent<ScriptHandleWordData>()->wordData->Text();
        bool listed = text == "temps" || text == "ananas";
        EXPECT_EQ(s->tagDragAndDrop, listed ? level->tagDrop : 0) << text;
        (listed ? with : without).push_back(s.get());
    }
    ASSERT_EQ(with.size(), 2u) << "temps lists the sound without its letters and still fits";
    for (auto& place : level->dropZones) EXPECT_EQ(place->tagDragAndDrop, level->tagDrop);
    // The level is told after each placement, as in play, and is expected to be won once both
    // places are filled.
    for (size_t i = 0; i < 2; ++i) {
        level->dropZones[i]->LinkObject(with[i]);
        level->gameObject()->SendMessage("CheckLevelCompletion", vl::Value(level->dropZones[i]->gameObject()));
    }
    EXPECT_TRUE(level->Won());
    EXPECT_EQ(level->scenarioPlayer->GetScenarioTag(), LevelBase::kTagComplete);

    // Ends the completion talk, then sends the event that starts the line-up directly, so the
    // times below count from a known moment.
    level->scenarioPlayer->FinishScenario();
    auto action = std::make_shared<ActionData>();
    action->Value = "WordBoundAndPlay";
    action->IsEvent = true;
    level->PlayEvent(action);
    engine->StepSeconds(level->showEndAnimationAfter + 0.1);
    for (ScriptDragAndDrop* s : without) EXPECT_FALSE(s->gameObject()->activeSelf()) << "words without the sound are hidden";
    engine->StepSeconds(level->endStickersSpeed);
    EXPECT_NEAR(level->example->transform()->position().x, level->endZone[0]->transform()->position().x, 1e-3);
    std::vector<ScriptDragAndDrop*> found;
    for (auto& s : level->stickers)
        if (s->tagDragAndDrop == level->tagDrop) found.push_back(s.get());
    // Point 0 belongs to the example, so the found words start at point 1 in the order of the
    // stickers: with two words, points 1 and 2 are used.
    for (size_t k = 0; k < found.size(); ++k)
        EXPECT_NEAR(found[k]->transform()->position().x, level->endZone[k + 1]->transform()->position().x, 1e-3);
    // `rfind(prefix, 0) == 0` asks whether the text begins with the prefix. "écran" must be split
    // into a black "écr" and a green "an".
    EXPECT_EQ(Shown(level->example.get()).rfind("<color=#000000>écr</color>" + kGreenAn, 0), 0u);
    EXPECT_FALSE(action->isFinished) << "the example is being read";
    // Long enough for the example and both found words to be read one after another; the action
    // may be marked finished only after the last.
    engine->StepSeconds(12);
    EXPECT_TRUE(action->isFinished) << "finished once every word was read";
    for (ScriptDragAndDrop* s : found) {
        std::string text = s->GetComponent<ScriptHandleWordData>()->wordData->Text();
        if (text == "ananas") EXPECT_EQ(Greens(Shown(s)), 2u) << "every occurrence: " << Shown(s);
        else EXPECT_EQ(Greens(Shown(s)), 0u) << "listed, not shown: nothing to colour";
    }
}

TEST_F(Exercise4, TheGlassIsReadBackFromAWrongWordAndTheRightOneIsReadGreen) {
    SetUpWords({{"volcan", true}});
    kid->state->exercise4State.AddPlayedWith("an");
    auto* level = ToLevel<Ex4Level3>("Ex4Level3", 3);
    ASSERT_NE(level, nullptr);
    ScriptDropZone *right = nullptr, *wrong = nullptr;
    // The roles are turned round in this level: the words are the drop zones and the glass is what
    // is dragged. Every word shares the glass's tag, so it fits on all of them and CheckDrop has
    // to judge the word itself.
    for (auto& s : level->stickers) {
        EXPECT_EQ(s->tagDragAndDrop, level->glassId);
        (s->GetComponent<ScriptHandleWordData>()->wordData->Text() == "volcan" ? right : wrong) = s.get();
    }
    ASSERT_TRUE(right && wrong);
    EXPECT_EQ(level->magGlass->tagDragAndDrop, level->glassId);
    vl::Vector3 home = level->magGlass->transform()->position();
    // Read beforehand, so that the check measures this one mistake and not what earlier levels may
    // have counted.
    int tries = Tries();
    wrong->LinkObject(level->magGlass.get());
    level->CheckDrop(wrong->gameObject());
    EXPECT_EQ(Tries(), tries + 1);
    EXPECT_EQ(level->scenarioPlayer->GetScenarioTag(), LevelBase::kTagWrongAnswer);
    engine->StepSeconds(level->magGlass->restorePositionTime + 0.2);
    EXPECT_NEAR(level->magGlass->transform()->position().x, home.x, 1e-3) << "the glass came back";
    EXPECT_TRUE(level->magGlass->draggable);

    // Closes the wrong-answer talk, so that the tag read after the second drop is not left over
    // from the first.
    level->scenarioPlayer->FinishScenario();
    right->LinkObject(level->magGlass.get());
    level->CheckDrop(right->gameObject());
    EXPECT_TRUE(level->Won());
    EXPECT_NE(level->scenarioPlayer->GetScenarioTag(), LevelBase::kTagRightAnswer) << "no right-answer talk";
    engine->StepSeconds(0.7);
    EXPECT_FLOAT_EQ(wrong->transform()->localScale().x, 0);
    EXPECT_FLOAT_EQ(level->magGlass->transform()->localScale().x, 0);
    // By now the losing word and the glass have shrunk to nothing; this step gives the winning
    // word the time it needs to reach the end point.
    engine->StepSeconds(level->endStickersSpeed);
    EXPECT_EQ(level->winner.get(), right);
    EXPECT_NEAR(right->transform()->position().x, level->endZone->transform()->position().x, 1e-3);
    EXPECT_EQ(Shown(right).rfind("<color=#000000>volc</color>" + kGreenAn, 0), 0u) << Shown(right);
    EXPECT_NE(level->scenarioPlayer->GetScenarioTag(), LevelBase::kTagComplete) << "read first";
    // The completion talk has to wait for the reading of the word: the tag is checked once before
    // that time has passed and once after.
    engine->StepSeconds(6);
    EXPECT_EQ(level->scenarioPlayer->GetScenarioTag(), LevelBase::kTagComplete);
}

TEST_F(Exercise4, EndsWithNothingToActOnAreSkippedAndLogged) {
    WordDataList none;
    EXPECT_EQ(Ex4Level2::ExtractExampleWord(none, "an"), nullptr);
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "Ex4Level2 :: ExtractExampleWord :: no word"));

    // "temps" lists the sound without showing it: the glass finds no winner.
    SetUpWords({{"temps", true}});
    kid->state->exercise4State.AddPlayedWith("an");
    auto* level = ToLevel<Ex4Level3>("Ex4Level3", 3);
    ASSERT_NE(level, nullptr);
    level->scenarioPlayer->FinishScenario();
    // Called directly, without dropping the glass on anything, to reach the ending with no word
    // that shows the sound. The error is logged, yet the completion talk must still come or the
    // child would be stuck on this level.
    level->CheckLevelCompletion();
    engine->StepSeconds(2);
    EXPECT_EQ(level->winner.get(), nullptr);
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "Ex4Level3 :: ShowEndStickers :: no word shows the sound"));
    EXPECT_EQ(level->scenarioPlayer->GetScenarioTag(), LevelBase::kTagComplete) << "the level still ends";
}

TEST_F(Exercise4, ALineUpShortOfEndPointsLeavesTheExtrasAndStillFinishes) {
    SetUpWords({{"temps", true}});
    words->SetWordSelected(kid->state->WordBox()[1]);
    kid->state->exercise4State.AddPlayedWith("an");
    auto* level = ToLevel<Ex4Level2>("Ex4Level2", 2);
    ASSERT_NE(level, nullptr);
    // Leaves only the example's point, while the example, "temps" and "ananas" make three words to
    // line up. These are the 1 and the 3 in the logged message.
    level->endZone.resize(1);
    // Wins the level without placing words, since only the line-up matters here.
    level->MarkWon();
    auto action = std::make_shared<ActionData>();
    action->Value = "WordBoundAndPlay";
    level->PlayEvent(action);
    engine->StepSeconds(15);
    EXPECT_TRUE(action->isFinished);
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "Ex4Level2 :: BoundAndPlayWord :: 1 end points for 3 words"));
}

TEST_F(Exercise4, ANutBeyondTheSoundsIsHiddenAndTheOthersStillPlay) {
    SetUpWords({{"volcan", true}});
    Ex4Level1* level = ToNuts();
    ASSERT_NE(level, nullptr);
    // The copy is a fourth nut, while the level has three sounds to deal. Initialising again deals
    // from the start, so the extra nut, last in the list, is the one left without a sound.
    vl::GameObject* extra = vl::Object::Instantiate(level->nuts[0]->gameObject(), level->gameObject());
    level->nuts.push_back(extra->GetComponent<ScriptDragAndDrop>());
    level->InitializeLevel();
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "Ex4Level1 :: InitializeLevel :: 3 sounds for 4 nuts"));
    EXPECT_FALSE(extra->activeSelf());
    int right = 0;
    // Each comparison adds 1 or 0, so the sum is the number of nuts that hold the chosen sound; a
    // tag of -1 adds nothing.
    for (size_t i = 0; i < 3; ++i) right += level->nuts[i]->tagDragAndDrop >= 0;
    EXPECT_EQ(right, 1) << "the three dealt nuts still hold the chosen sound once";
}
