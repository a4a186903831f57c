// Exercise 5's pieces on objects made in the test: the start slots the cut
// syllables land on, and the letter box where the child rebuilds the words.
#include <gtest/gtest.h>

#include "exercises/ex5/AudioSyllabsHandler.h"
#include "exercises/ex5/Castor_DragAndCutWords.h"
#include "platform/core/Time.h"
#include "platform/device/Handheld.h"
#include "platform/physics/Rigidbody.h"
#include "exercises/ex5/Exercice5Level1.h"
#include "exercises/ex5/Exercice5Level2.h"
#include "exercises/ex5/Exercise5Board.h"
#include "exercises/ex5/Exercise5Level3.h"
#include "interaction/ScriptReadText.h"
#include "platform/render/TextMesh.h"
#include "server/ScriptEventTracker.h"
#include "exercises/ex5/jeu5_castorWordCutAnimScript.h"
#include "exercises/framework/GameManager.h"
#include "exercises/framework/LevelInfo.h"
#include "interaction/ScenarioPlayer.h"
#include "interaction/ScenarioProvider.h"
#include "interaction/ScriptAnimCharacter.h"
#include "interaction/ScriptClickableElement.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "platform/device/Analytics.h"
#include "platform/physics/BoxCollider.h"
#include "exercises/ex5/PuzzleStartSlot.h"
#include "exercises/ex5/jeu5_goto_cutPart.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptMultiDropZone.h"
#include "learner/WordFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UILabel.h"
#include "support/ContentFixture.h"

// A board that writes down the animation ends it hears.
class ProbeBoard : public Exercise5Board {
public:
    static void Describe(vl::Describer<ProbeBoard>& d) { d.base<Exercise5Board>(); }
    // Ids in order of arrival, so a test can check both that an end came and that it came a single
    // time.
    std::vector<int> ends;
    // Notes the id before handing it on, so the list is filled whatever the real board then does
    // with it, and the board still reacts as it would without the probe.
    void AnimEnd(int id) override {
        ends.push_back(id);
        Exercise5Board::AnimEnd(id);
    }
};
VL_COMPONENT(ProbeBoard)

namespace {

// Plain pointers into objects that the engine holds; the struct destroys nothing itself. A test
// that builds several sets in one run has to destroy the game objects by hand.
struct Slots {
    PuzzleExercicePlacer* holder = nullptr;
    std::vector<PuzzleStartSlot*> slots;
};

// Builds a holder and its slots, tied by name: the string in execiceToAttach must match the
// holder's object name. The returned vector keeps creation order, Slot0 first, which the tests
// compare with the order in which the holder gives slots out.
Slots MakeSlots(int count) {
    Slots s;
    s.holder = vl::GameObject::Create("Placer")->AddComponent<PuzzleExercicePlacer>();
    for (int i = 0; i < count; ++i) {
        auto* slot = vl::GameObject::Create("Slot" + std::to_string(i))->AddComponent<PuzzleStartSlot>();
        slot->execiceToAttach = "Placer";
        slot->Awake();  // joined on creation; waking again must not list it twice
        s.slots.push_back(slot);
    }
    return s;
}

}  // namespace

using Exercise5Slots = EngineTest;

// With the draw on, the first three of four slots may come in an order that depends on the seed,
// but the fourth given must be the fourth listed. The same scene is rebuilt for five seeds, so a
// lucky order under one of them is not enough to pass.
TEST_F(Exercise5Slots, TheLastListedSlotTakesTheLastPieceWhateverTheSeed) {
    for (std::uint64_t seed : {1u, 2u, 7u, 42u, 1234u}) {
        vl::Random::Seed(seed);
        Slots s = MakeSlots(4);
        // Its holder name matches no object in the scene, so it must stay out of the list and keep
        // an empty associedExercice. The size check after the frame also covers the double waking
        // in MakeSlots: slots listed twice would give 8, not 4.
        auto* stray = vl::GameObject::Create("Stray")->AddComponent<PuzzleStartSlot>();
        stray->execiceToAttach = "Nobody";
        stray->Awake();
        engine->StepFrames(1);
        ASSERT_EQ(s.holder->startsSlots.size(), 4u) << "a slot naming no holder joins nothing";
        EXPECT_FALSE(stray->associedExercice);
        std::vector<PuzzleStartSlot*> given;
        for (int i = 0; i < 4; ++i) {
            PuzzleStartSlot* slot = nullptr;
            // No piece is passed, since what matters here is which slot comes back through the
            // second argument. The assertion stops the test at the first refusal, so the vector
            // holds four slots when given[3] is read.
            ASSERT_TRUE(s.holder->AssociateObjectToStartSlot(nullptr, slot, true));
            given.push_back(slot);
        }
        EXPECT_EQ(given[3], s.slots[3]) << "seed " << seed;
        // std::unique drops equal neighbours and nothing else, so the pointers are sorted first;
        // getting the end iterator back then means no slot was given twice. Sorting loses the
        // order of giving, which is why the check on given[3] comes before it.
        std::sort(given.begin(), given.end());
        EXPECT_EQ(std::unique(given.begin(), given.end()), given.end()) << "each slot given once";
        // Starts on a real slot on purpose: the null found afterwards proves that the refused
        // fifth request cleared the pointer, not that it was empty from the start.
        PuzzleStartSlot* none = s.slots[0];
        EXPECT_FALSE(s.holder->AssociateObjectToStartSlot(nullptr, none, true));
        EXPECT_EQ(none, nullptr);
        // The next seed creates another object called "Placer", and slots look for their holder by
        // that name, so this round's objects must be gone first. The loop walks the test's own
        // vector rather than the holder's startsSlots, so it does not depend on what a destroyed
        // slot does to that list.
        for (auto* sl : s.slots) vl::Object::DestroyImmediate(sl->gameObject());
        vl::Object::DestroyImmediate(stray->gameObject());
        vl::Object::DestroyImmediate(s.holder->gameObject());
    }
}

// With false as the last argument the holder hands out Slot0, Slot1, Slot2 in the order they
// joined, with no seed set because chance plays no part.
TEST_F(Exercise5Slots, WithoutTheDrawSlotsComeInListOrder) {
    Slots s = MakeSlots(3);
    engine->StepFrames(1);
    for (int i = 0; i < 3; ++i) {
        PuzzleStartSlot* slot = nullptr;
        ASSERT_TRUE(s.holder->AssociateObjectToStartSlot(nullptr, slot, false));
        EXPECT_EQ(slot, s.slots[static_cast<size_t>(i)]);
    }
}

// GotoCutPart returns before the scene is there: the labels are missing right after the call and
// present three frames later. The two syllables must survive that wait and land on the matching
// sides, "ma" left and "ri" right. Finding "Loader" afterwards shows that the running scene was
// not replaced.
TEST_F(Exercise5Slots, TheCutSceneLoaderHandsTheSawBothHalvesOrSaysThereIsNone) {
    auto* loader = vl::GameObject::Create("Loader")->AddComponent<jeu5_goto_cutPart>();
    loader->GotoCutPart("ma", "ri");
    EXPECT_EQ(vl::GameObject::Find("LeftLabel"), nullptr) << "loaded in the background";
    engine->StepFrames(3);
    ASSERT_NE(vl::GameObject::Find("LeftLabel"), nullptr);
    EXPECT_NE(vl::GameObject::Find("Loader"), nullptr) << "added to the running scene";
    EXPECT_EQ(Exercise5Board::LabelText(vl::GameObject::Find("LeftLabel")), "ma");
    EXPECT_EQ(Exercise5Board::LabelText(vl::GameObject::Find("RightLabel")), "ri");

    vl::Object::DestroyImmediate(vl::GameObject::Find("Saw"));
    loader->GotoCutPart("mo", "to");
    engine->StepFrames(3);
    EXPECT_FALSE(vl::Log::Contains(vl::LogLevel::Error, "error , no Castor_DragAndCutWords class"))
        << "the second load brought a saw of its own";
}

// The board on its own: four zones, pieces with a label, a host with a voice.
class Exercise5BoardTest : public ContentEngineTest {
protected:
    ProbeBoard* board = nullptr;
    // Sits on the host that the board knows as its character, so playing a clip here makes the
    // host speak as far as the board can tell.
    vl::AudioSource* voice = nullptr;

    // The base set-up runs first because the objects below are created in its engine. The zones
    // are bare objects: the drop zone component read by Tags and Drop appears with SetUpDropZones,
    // so a test must call that before using either helper.
    void SetUp() override {
        ContentEngineTest::SetUp();
        vl::GameObject* host = vl::GameObject::Create("Host");
        voice = host->AddComponent<vl::AudioSource>();
        board = vl::GameObject::Create("Board")->AddComponent<ProbeBoard>();
        board->character = host;
        for (int i = 0; i < 4; ++i) board->dropZones.push_back(vl::GameObject::Create("Zone" + std::to_string(i)));
        for (int i = 0; i < 2; ++i) {
            vl::GameObject* parent = vl::GameObject::Create("Word" + std::to_string(i + 1));
            vl::GameObject* label = vl::GameObject::Create("Label");
            label->AddComponent<vl::UILabel>();
            label->transform()->SetParent(parent->transform());
            // Hidden at the start, so that finding the parent active later shows that the board
            // revealed this word. The label itself stays active under it.
            parent->SetActive(false);
            (i == 0 ? board->word1CompletedLabel : board->word2CompletedLabel) = label;
        }
    }
    // A word spelled from its two syllables: Word("ma", "ri") gives "mari" with the syllables ma
    // and ri in that order.
    static WordDataPtr Word(const std::string& a, const std::string& b) {
        return wordfixture::Word(a + b, a, [&](WordData& d) { d.syllabs = std::vector<std::string>{a, b}; });
    }
    // Returns a copy of the tags that a zone accepts at this moment, so it has to be called again
    // after a drop to see how the list was narrowed.
    std::vector<int> Tags(int zone) const {
        return board->dropZones[static_cast<size_t>(zone)]->GetComponent<ScriptMultiDropZone>()->tagDragAndDropList;
    }
    // Turns readable syllables into the integer tags that zones hold, through the same SyllabTag
    // as Piece uses. Vectors compare element by element, so order and repeats count: T({"ma",
    // "mo"}) differs from T({"mo", "ma"}), and T({"pa", "pa"}) from T({"pa"}).
    static std::vector<int> T(std::initializer_list<const char*> texts) {
        std::vector<int> v;
        for (const char* t : texts) v.push_back(Exercise5Board::SyllabTag(t));
        return v;
    }
    // Tag and label come from the same text, so the board finds the same syllable whether it looks
    // at the tag or reads the label. The label is a child object, not a component of the piece
    // itself.
    vl::GameObject* Piece(const std::string& text) {
        vl::GameObject* piece = vl::GameObject::Create("Piece_" + text);
        piece->AddComponent<ScriptDragAndDrop>()->tagDragAndDrop = Exercise5Board::SyllabTag(text);
        vl::GameObject* label = vl::GameObject::Create("Label");
        label->AddComponent<vl::UILabel>()->SetText(text);
        label->transform()->SetParent(piece->transform());
        return piece;
    }
    // Stands in for a finished drag: it links the piece to the zone, then calls the method that
    // the zone names in functionOnDrop. The link must come first because CheckCompletion receives
    // the zone alone. Nothing here compares the piece's tag with the zone's list, so the caller
    // must choose a zone that would accept it.
    void Drop(const std::string& text, int zone) {
        vl::GameObject* z = board->dropZones[static_cast<size_t>(zone)].get();
        z->GetComponent<ScriptMultiDropZone>()->objectLinked = Piece(text);
        board->CheckCompletion(z);
    }
};

// Zones 0 and 1 form one pair, 2 and 3 the other; the even zone takes a first syllable, the odd
// one a second. At first either word fits either pair. "mo" in zone 0 settles it: zone 1 now takes
// just "to", and the other pair is left with "ma" in zone 2 and "ri" in zone 3.
TEST_F(Exercise5BoardTest, TheFirstPieceOfAPairDecidesWhichWordEachPairRebuilds) {
    board->SetUpDropZones({Word("ma", "ri"), Word("mo", "to")});
    EXPECT_EQ(Tags(0), T({"ma", "mo"}));
    EXPECT_EQ(Tags(1), T({"ri", "to"}));
    auto* zone = board->dropZones[0]->GetComponent<ScriptMultiDropZone>();
    EXPECT_EQ(zone->functionOnDrop, "CheckCompletion");
    EXPECT_FLOAT_EQ(zone->snapTime, 0);
    Drop("mo", 0);
    EXPECT_EQ(Tags(0), T({"ma", "mo"})) << "the zone that took the piece is full anyway";
    EXPECT_EQ(Tags(1), T({"to"}));
    EXPECT_EQ(Tags(2), T({"ma"}));
    EXPECT_EQ(Tags(3), T({"ri"}));
    Drop("ri", 3);
    EXPECT_EQ(Tags(2), T({"ma"})) << "a second drop narrows nothing more";
}

// Both words begin with "pa", so placing it in zone 2 does not tell which word is meant and the
// four lists keep both choices. "ri" in zone 1 does tell: that pair is "pari", so zone 0 keeps a
// single "pa" and zone 3 accepts just "pi". Narrowing therefore works from the odd zone back to
// the even one too.
TEST_F(Exercise5BoardTest, ASharedFirstSyllableNarrowsNothingButASecondOneDoes) {
    board->SetUpDropZones({Word("pa", "pi"), Word("pa", "ri")});
    Drop("pa", 2);
    EXPECT_EQ(Tags(3), T({"pi", "ri"}));
    EXPECT_EQ(Tags(0), T({"pa", "pa"}));
    EXPECT_EQ(Tags(1), T({"pi", "ri"}));
    Drop("ri", 1);
    EXPECT_EQ(Tags(0), T({"pa"}));
    EXPECT_EQ(Tags(3), T({"pi"}));
}

// The odd zone is filled before the even one, so "mari" can come only from reading by zone and not
// by order of arrival, which would give "rima". The second word is then completed while the host
// is talking, to show that the final end is held back until the clip has run out.
TEST_F(Exercise5BoardTest, APairReadsEvenZoneThenOddZoneAndTheHappyEndWaitsForTheVoice) {
    board->SetUpDropZones({Word("ma", "ri"), Word("mo", "to")});
    Drop("ri", 1);
    Drop("ma", 0);
    EXPECT_EQ(Exercise5Board::LabelText(board->word1CompletedLabel.get()), "mari");
    EXPECT_TRUE(board->word1CompletedLabel->parentObject()->activeSelf());
    EXPECT_FALSE(board->word2CompletedLabel->parentObject()->activeSelf());
    vl::GameObject* placed = board->dropZones[0]->GetComponent<ScriptMultiDropZone>()->GetObjectLinked();
    EXPECT_EQ(placed->transform()->parent(), board->dropZones[0]->transform()) << "the piece joins its zone";

    // 44100 samples at 44100 per second last one second, so the 1.2 seconds stepped below go past
    // the end of the clip with a small margin.
    voice->clip = vl::AudioClip::Create("marimoto", 44100, 1, 44100);
    voice->Play();
    Drop("to", 3);
    Drop("mo", 2);
    EXPECT_TRUE(board->ends.empty()) << "the host is still speaking";
    engine->StepSeconds(1.2);
    // Comparing with a whole one-element vector checks three things together: the end came, it
    // carried the happy id, and nothing else was heard before or after it.
    EXPECT_EQ(board->ends, std::vector<int>{board->HappyFinalCompletionID}) << "once the voice stopped, once";
}

// Links the piece by hand because Drop makes its own pieces, and those have no picture. The
// picture is first set to "mot", and that is asserted, so the frame found at the end must have
// been put there by CheckCompletion.
TEST_F(Exercise5BoardTest, APlacedPieceShowsTheBoxFrameOnItsPicture) {
    board->SetUpDropZones({Word("ma", "ri"), Word("mo", "to")});
    vl::GameObject* piece = Piece("ma");
    auto* picture = piece->AddComponent<vl::SpriteRenderer>();
    picture->SetAtlas(vl::Resources::Load<vl::SpriteAtlas>("Sprites/present/Sheet"));
    ASSERT_TRUE(picture->SetSpriteByName("mot"));
    vl::GameObject* zone = board->dropZones[0].get();
    zone->GetComponent<ScriptMultiDropZone>()->objectLinked = piece;
    board->CheckCompletion(zone);
    EXPECT_EQ(picture->spriteName(), Exercise5Board::kPlacedFrame);
}

// The factor shrinks with length but does not follow one division throughout: 3 x 1.02 and 4 x
// 0.765 both make 3.06, while 5 x 0.72 makes 3.6. A change to the rule has to keep these three
// points, not just the trend.
TEST(Exercise5Beaver, LabelsShrinkWithTheWordFromTheFirstWordsScale) {
    struct Case {
        size_t letters;
        float factor;
    } cases[] = {{3, 1.02f}, {4, 0.765f}, {5, 0.72f}};
    for (const auto& c : cases) EXPECT_NEAR(jeu5_castorWordCutAnimScript::LabelFactor(c.letters), c.factor, 1e-5f);
}

using Exercise5BeaverLabels = EngineTest;

// The labels start at scale 2, so a four-letter word must bring them to 2 x 0.006 x 0.765 =
// 0.00918. Setting a second word of four letters must give 0.00918 again; multiplying the already
// reduced scale would leave about 0.00004, far outside the tolerance.
TEST_F(Exercise5BeaverLabels, TheBaseIsTakenOnceAndTheFirstSyllableKeepsItsBlank) {
    auto* beaver = vl::GameObject::Create("Castor")->AddComponent<jeu5_castorWordCutAnimScript>();
    for (int i = 0; i < 2; ++i) {
        vl::GameObject* label = vl::GameObject::Create("Label" + std::to_string(i));
        label->AddComponent<vl::UILabel>();
        label->AddComponent<AudioSyllabsHandler>();
        label->transform()->SetLocalScale(vl::Vector3(2, 2, 2));
        (i == 0 ? beaver->part1Label : beaver->part2Label) = label;
    }
    // The clip names differ from the written syllables, so the checks can tell the text put on a
    // label from the name given to its AudioSyllabsHandler, and a swap between the two would show.
    auto word = [](const char* a, const char* b, const char* aa, const char* ab) {
        return wordfixture::Word(std::string(a) + b, a, [&](WordData& d) {
            d.syllabs = std::vector<std::string>{a, b};
            d.audioSyllabs = std::vector<std::string>{aa, ab};
        });
    };
    beaver->SetCurrentWord(word("ma", "ri", "syl_ma", "syl_ri"));
    EXPECT_NEAR(beaver->part1Label->transform()->localScale().x, 2 * 0.006f * 0.765f, 1e-6f);
    EXPECT_EQ(beaver->part1Label->GetComponent<vl::UILabel>()->text, "ma ");
    EXPECT_EQ(beaver->part2Label->GetComponent<vl::UILabel>()->text, "ri");
    EXPECT_EQ(beaver->part1Label->GetComponent<AudioSyllabsHandler>()->syllabs, "syl_ma");
    EXPECT_EQ(beaver->part2Label->GetComponent<AudioSyllabsHandler>()->syllabs, "syl_ri");
    EXPECT_EQ(Exercise5Board::SyllabTag("ma "), Exercise5Board::SyllabTag("ma")) << "the blank is no part of the tag";
    // The accented letter takes two bytes in UTF-8, so this word is five bytes but four letters.
    // The expected factor is the four-letter 0.765; counting bytes would pick 0.72 and fail the
    // check below.
    beaver->SetCurrentWord(word("vé", "lo", "syl_ve", "syl_lo"));
    EXPECT_NEAR(beaver->part2Label->transform()->localScale().x, 2 * 0.006f * 0.765f, 1e-6f)
        << "the second word's scale comes from the first word's base, not from the shrunk label";
}

// Uses the real level prefab instead of made objects, because the checks on bounds mean something
// only with the real planks, fonts and positions. It follows the planks through three moments:
// hidden before the cut, shown with the word during it, hidden again after it.
TEST_F(Exercise5BeaverLabels, ThePlanksComeOutWithTheirWordEachSyllableClearOfTheSawsPath) {
    vl::GameObject* beaverObject = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/Exercise5Level1"));
    ASSERT_NE(beaverObject, nullptr);
    auto* beaver = beaverObject->GetComponentInChildren<jeu5_castorWordCutAnimScript>(true);
    ASSERT_NE(beaver, nullptr);
    auto* wood1 = beaver->part1->GetComponent<vl::Renderer>();
    auto* wood2 = beaver->part2->GetComponent<vl::Renderer>();
    auto* label1 = beaver->part1Label->GetComponent<vl::UILabel>();
    auto* label2 = beaver->part2Label->GetComponent<vl::UILabel>();
    // Reads the four renderers afresh at each call and is true as soon as one of them is on.
    // EXPECT_FALSE on it therefore demands that planks and labels are all off, while the check
    // during the cut asks for the four to be on together.
    auto shown = [&] { return wood1->enabled() || wood2->enabled() || label1->enabled() || label2->enabled(); };
    engine->StepFrames(2);
    EXPECT_FALSE(shown()) << "before the cut the planks have no word to show";

    beaver->SetCurrentWord(wordfixture::Word("sapin", "s", [](WordData& d) {
        d.syllabs = std::vector<std::string>{"sa", "pin"};
    }));
    // The word is set before the clip starts, since one frame later the planks must already be
    // visible with its syllables on them.
    beaver->PlayClip(jeu5_castorWordCutAnimScript::kCutClip);
    engine->StepFrames(1);
    ASSERT_TRUE(wood1->enabled() && wood2->enabled() && label1->enabled() && label2->enabled());
    EXPECT_EQ(label1->text, "sa ");
    EXPECT_EQ(label2->text, "pin");

    // The blade runs down the cut: each syllable keeps to its own plank, clear of it.
    auto first = label1->bounds();
    auto second = label2->bounds();
    // The right edge of the left plank is taken as the line of the blade. The first syllable must
    // end at least cutClearance to the left of it and the second begin at least as far to the
    // right, give or take 0.01.
    float cut = wood1->bounds().max().x;
    // With a clearance of zero the two checks below would accept syllables that touch the blade's
    // line, so a positive value is required before they are trusted to mean anything.
    ASSERT_GT(beaver->cutClearance, 0.f);
    EXPECT_LE(first.max().x, cut - beaver->cutClearance + 0.01f);
    EXPECT_GE(second.min().x, cut + beaver->cutClearance - 0.01f);
    EXPECT_GE(first.min().x, wood1->bounds().min().x);
    EXPECT_LE(second.max().x, wood2->bounds().max().x);

    engine->StepSeconds(2.4);
    EXPECT_FALSE(shown()) << "cut, the planks give way to the two flying pieces";
}

// Level 1 over a hand-made scene: a manager, a host, a beaver without clip.
class Exercise5Level1Test : public ContentEngineTest {
protected:
    // The word list that WordProvider shares. The kid's word box receives separate copies of its
    // entries, so a change to a word in one place does not show in the other.
    std::shared_ptr<WordDB> db = std::make_shared<WordDB>();
    KidDataPtr kid = std::make_shared<KidData>();
    GameManager* manager = nullptr;
    vl::GameObject* host = nullptr;

    // Replaces the current kid with the one made here, so the level reads its words and records
    // its progress on an object that the test can inspect.
    void SetUp() override {
        ContentEngineTest::SetUp();
        ScenarioProvider::ResetForTests();
        CurrentKidAccess::Override(kid);
    }
    // The kid override and the shared provider are reached through static calls and outlive the
    // fixture, so they are undone here; the next test would otherwise start with this kid and
    // these words. The base, which was set up first, is taken down last.
    void TearDown() override {
        CurrentKidAccess::ClearOverride();
        WordProvider::ResetShared();
        ContentEngineTest::TearDown();
    }
    // Adds words that are fit for exercise 5 and selects the first one in the kid's box. Without
    // audio the syllables are written but audioSyllabs is not filled in, which makes a word the
    // level must refuse. Calls add to what is already there; a test that wants a fresh list clears
    // both the database and the box first.
    void Words(bool withAudio, std::initializer_list<std::pair<const char*, const char*>> words) {
        for (const auto& [a, b] : words) {
            auto w = wordfixture::Word(std::string(a) + b, "m", [&](WordData& d) {
                d.validForEx5 = true;
                d.syllabs = std::vector<std::string>{a, b};
                if (withAudio) d.audioSyllabs = std::vector<std::string>{a, b};
            });
            db->words.push_back(w);
            kid->state->WordBox().push_back(std::make_shared<WordData>(*w));
        }
        WordProvider* provider = WordProvider::UseShared(db);
        // An empty box has no first entry to select, so the selection is skipped instead of
        // indexing past the end.
        if (!kid->state->WordBox().empty()) provider->SetWordSelected(kid->state->WordBox()[0]);
    }
    // Builds the scene, then runs two frames so that the level initializes. Words must have been
    // called before it, because the level looks for its words during those frames. The tags on the
    // manager and the host matter as much as their components, and the manager gets no further
    // level, so leaving this one ends the exercise.
    Exercice5Level1* Start() {
        vl::GameObject* m = vl::GameObject::Create("GameManager");
        m->SetTag("GameManager");
        manager = m->AddComponent<GameManager>();
        manager->exerciseId = "5";
        host = vl::GameObject::Create("Host");
        host->SetTag("Character");
        host->AddComponent<vl::BoxCollider>();
        host->AddComponent<vl::AudioSource>();
        host->AddComponent<ScriptAnimCharacter>();
        vl::GameObject::Create("Castor")->AddComponent<jeu5_castorWordCutAnimScript>();
        vl::GameObject* level = vl::GameObject::Create("Exercice5Level1");
        level->AddComponent<ScenarioPlayer>();
        auto* info = level->AddComponent<LevelInfo>();
        info->exercise = 5;
        auto* l = level->AddComponent<Exercice5Level1>();
        for (int i = 0; i < 4; ++i) l->dropZones.push_back(vl::GameObject::Create("Zone" + std::to_string(i)));
        // The four zones and the LevelInfo are in place before this point; anything set later
        // would come after the level's own start.
        engine->StepFrames(2);
        return l;
    }
    bool HostTappable() const { return host->GetComponent<vl::BoxCollider>()->enabled(); }
};

// Follows the scenario's "cutWordStart" action through both cuts. The action stays unfinished
// while the beaver works, which holds the scenario back. The beaver here has no clip to end by
// itself, so the test sends CastorAnimationEnded: the first message moves currentWordID from 0 to
// 1, the second finishes the action and gives the host back.
TEST_F(Exercise5Level1Test, TheHostCannotBeTappedUntilBothWordsAreCut) {
    Words(true, {{"ma", "ri"}, {"mo", "to"}});
    Exercice5Level1* level = Start();
    ASSERT_TRUE(level->Initialized());
    EXPECT_FALSE(HostTappable()) << "a tap now would take the intro's place and the cut would never come";
    EXPECT_EQ(manager->selection, (std::vector<std::string>{"ma", "ri", "mo", "to"}));
    auto events = vl::Analytics::events();
    // Compares the end of the event alone, as what precedes it is not fixed by this test.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const std::string& e) {
        return e.ends_with(" Playing with word : mari From Main Menu");
    }));
    auto start = std::make_shared<ActionData>();
    start->IsEvent = true;
    start->Value = "cutWordStart";
    level->PlayEvent(start);
    EXPECT_TRUE(level->Cutting());
    ASSERT_EQ(manager->listWords.size(), 2u);
    EXPECT_EQ(level->currentWordID, 0);
    level->gameObject()->SendMessage("CastorAnimationEnded");
    EXPECT_EQ(level->currentWordID, 1);
    EXPECT_FALSE(start->isFinished) << "the second word is being cut";
    EXPECT_FALSE(HostTappable());
    level->gameObject()->SendMessage("CastorAnimationEnded");
    EXPECT_TRUE(start->isFinished);
    EXPECT_TRUE(HostTappable());
}

// Three ways to fall short: no word, one word, and two words whose syllables have no audio. In
// each the level must log the error and hand over by itself, without waiting for input that could
// not come.
TEST_F(Exercise5Level1Test, WithoutTwoUsableWordsTheLevelSaysSoAndGoesOn) {
    struct Case {
        bool audio;
        int words;
    } cases[] = {{true, 0}, {true, 1}, {false, 2}};
    for (const auto& c : cases) {
        db->words.clear();
        kid->state->WordBox().clear();
        if (c.words == 1) Words(c.audio, {{"ma", "ri"}});
        else if (c.words == 2) Words(c.audio, {{"ma", "ri"}, {"mo", "to"}});
        else WordProvider::UseShared(db);
        // Contains searches the whole history, so the error logged by the previous case would
        // satisfy this one if it were not cleared.
        vl::Log::ClearHistory();
        Start();
        EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "two words of two syllables are needed"))
            << c.words << " words";
        EXPECT_TRUE(manager->Ended()) << "the only level gave way: the exercise ended";
        // The next case builds another manager, host and level under the same names and tags, so
        // this scene has to go first. Destroying a root takes its children with it, hence the test
        // on the parent below.
        for (auto* go : vl::GameObject::AllObjects(true))
            if (!go->parentObject()) vl::Object::DestroyImmediate(go);
    }
}

// Both pieces start locked and are registered with the level in the same way. Ending animation 0
// gives interaction back, and the level must then tell a placed piece from a loose one.
TEST_F(Exercise5Level1Test, APieceInItsBoxIsLeftAloneWhenInteractionComesBack) {
    Words(true, {{"ma", "ri"}, {"mo", "to"}});
    Exercice5Level1* level = Start();
    vl::GameObject* placed = vl::GameObject::Create("Placed");
    vl::GameObject* loose = vl::GameObject::Create("Loose");
    for (auto* piece : {placed, loose}) {
        auto* drag = piece->AddComponent<ScriptDragAndDrop>();
        drag->draggable = false;
        piece->AddComponent<ScriptClickableElement>()->isClickable = false;
        level->ReferenceDragObject(piece);
    }
    // This link is the one difference between the two pieces, so it must be what keeps the placed
    // one locked.
    placed->GetComponent<ScriptDragAndDrop>()->dropZone =
        level->dropZones[0]->AddComponent<ScriptMultiDropZone>();
    level->AnimEnd(0);
    EXPECT_TRUE(loose->GetComponent<ScriptDragAndDrop>()->draggable);
    EXPECT_TRUE(loose->GetComponent<ScriptClickableElement>()->isClickable);
    EXPECT_FALSE(placed->GetComponent<ScriptDragAndDrop>()->draggable) << "dragged out it would still count";
    EXPECT_FALSE(placed->GetComponent<ScriptClickableElement>()->isClickable);
}

// Repeated ends arrive in two waves, around an eight-second wait that leaves time for the complete
// talk. The index, the analytics events and the number of objects made are each checked, since a
// second change could show in one of them without the others.
TEST_F(Exercise5Level1Test, TheLevelChangesOnceOnTheRealManagerHoweverManyEndsItHears) {
    Words(true, {{"ma", "ri"}, {"mo", "to"}});
    Exercice5Level1* level = Start();
    auto next = vl::Template::FromJson({{"name", "NextLevel"}}, "the next level");
    // Three further levels, so that a change made twice would have somewhere to go and show up as
    // an index above 1. With a single one the list would run out and could hide the mistake.
    manager->levels = {next, next, next};
    auto loads = [] {
        auto events = vl::Analytics::events();
        return std::count(events.begin(), events.end(), "load_level");
    };
    // Starting the level may already have logged such events, so the test counts the difference
    // from here on.
    auto before = loads();
    // The happy animation and the complete talk may each come twice (a second drop,
    // a tap on the host): the child still lands on the next level, not two further.
    level->AnimEnd(level->HappyFinalCompletionID);
    level->AnimEnd(level->HappyFinalCompletionID);
    engine->StepSeconds(8);
    level->AnimEnd(4);
    level->AnimEnd(4);
    engine->StepFrames(2);
    EXPECT_EQ(manager->index, 1);
    EXPECT_EQ(loads() - before, 1);
    int made = 0;
    for (auto* go : vl::GameObject::AllObjects(true)) made += go->name() == "NextLevel";
    EXPECT_EQ(made, 1);
}

// Level 3 over a hand-made scene: a host, a radio, four zones.
class Exercise5Level3Test : public Exercise5Level1Test {
protected:
    vl::GameObject* radio = nullptr;
    // Keeps the four zones as they were made, while the level's own clikZones shrinks when there
    // are fewer syllables. That lets a test still look at a zone the level has left out. The
    // pointers are not cleared when the scene is destroyed.
    std::vector<vl::GameObject*> zones;
    ScriptEventTracker* tracker = nullptr;

    // Calls Words itself, unlike Start, so a test goes straight to this one. The syllables are set
    // on the level before the two frames run, because it shares them out among the zones as it
    // starts.
    Exercise5Level3* StartLevel3(std::vector<std::string> syllabs) {
        Words(true, {{"ma", "ri"}, {"mo", "to"}});
        vl::GameObject* m = vl::GameObject::Create("GameManager");
        m->SetTag("GameManager");
        manager = m->AddComponent<GameManager>();
        manager->exerciseId = "5";
        tracker = m->AddComponent<ScriptEventTracker>();
        host = vl::GameObject::Create("Host");
        host->SetTag("Character");
        host->AddComponent<vl::BoxCollider>();
        host->AddComponent<vl::AudioSource>();
        host->AddComponent<ScriptAnimCharacter>();
        radio = vl::GameObject::Create("Radio");
        radio->SetTag("Radio");
        radio->AddComponent<ScriptReadText>();
        // Begins locked, so that finding it clickable after AnimEnd(1) shows that the level opened
        // it.
        radio->AddComponent<ScriptClickableElement>()->isClickable = false;
        radio->AddComponent<vl::AudioSource>();
        radio->AddComponent<ScriptAnimCharacter>();
        vl::GameObject* level = vl::GameObject::Create("Exercise5Level3");
        level->AddComponent<ScenarioPlayer>();
        auto* info = level->AddComponent<LevelInfo>();
        info->exercise = 5;
        info->number = 3;
        auto* l = level->AddComponent<Exercise5Level3>();
        l->allowedSyllabsList = std::move(syllabs);
        l->radio = radio;
        for (int i = 0; i < 4; ++i) {
            vl::GameObject* z = vl::GameObject::Create("Zone" + std::to_string(i));
            z->AddComponent<ScriptReadText>();
            z->AddComponent<ScriptClickableElement>();
            vl::GameObject* text = vl::GameObject::Create("Text");
            text->AddComponent<vl::TextMesh>();
            text->transform()->SetParent(z->transform());
            zones.push_back(z);
            l->clikZones.push_back(z);
        }
        engine->StepFrames(2);
        return l;
    }
    // The syllable that a zone carries, read back from the zone. Tests compare with this instead
    // of assuming that the zones follow the order of the list given to StartLevel3.
    static std::string Shown(vl::GameObject* zone) { return zone->GetComponent<ScriptReadText>()->GetText(); }
    static std::shared_ptr<ActionData> Event(const char* value) {
        auto a = std::make_shared<ActionData>();
        a->IsEvent = true;
        a->Value = value;
        return a;
    }
};

// Goes through one full question. The radio asks for the syllable of zone 0; zone 2 holds a
// different one, so tapping it costs a try, and tapping zone 0 is right. The index stays at 0
// while the radio speaks and the other zones are hidden; once that is over it becomes 1 and the
// radio holds the syllable of zone 1.
TEST_F(Exercise5Level3Test, ThreeSyllablesLeaveTheFourthZoneOutAndTheRadioAsksInZoneOrder) {
    vl::Random::Seed(5);
    Exercise5Level3* level = StartLevel3({"ma", "mi", "mo"});
    ASSERT_EQ(level->clikZones.size(), 3u);
    EXPECT_FALSE(zones[3]->activeSelf());
    EXPECT_EQ(manager->selection.size(), 3u);
    auto fourth = Event("syllab4");
    level->PlayEvent(fourth);
    EXPECT_TRUE(fourth->isFinished) << "no fourth syllable to say";
    level->PlayEvent(Event("syllab2"));
    EXPECT_EQ(zones[1]->GetComponentInChildren<vl::TextMesh>()->color, vl::Color(0, 0.63f, 0.3f, 1));

    level->AnimEnd(1);
    EXPECT_TRUE(radio->GetComponent<ScriptClickableElement>()->isClickable);
    EXPECT_EQ(radio->GetComponent<ScriptReadText>()->GetText(), Shown(zones[0]));
    level->ClickedOnRadio(nullptr);
    // Read just before the wrong tap, so the check measures what this tap adds and does not depend
    // on the starting value.
    int tries = tracker->tryCount;
    level->CheckAnswer(zones[2]);
    EXPECT_EQ(tracker->tryCount, tries + 1) << "one wrong tap, one try";
    level->CheckAnswer(zones[0]);
    EXPECT_EQ(level->currentSyllabIndex, 0) << "the radio is saying it";
    EXPECT_FALSE(zones[1]->activeSelf()) << "the other zones vanish meanwhile";
    engine->StepSeconds(3);
    EXPECT_EQ(level->currentSyllabIndex, 1);
    EXPECT_EQ(radio->GetComponent<ScriptReadText>()->GetText(), Shown(zones[1]));
    EXPECT_TRUE(zones[2]->activeSelf()) << "the zones come back for the next question";
}

// The radio asks in zone order, so tapping zone i in round i is the right answer. The three
// seconds in each round let it finish speaking before the next question; the last one wins the
// level. The host is then locked, and after the complete talk the exercise is closed and counted
// once for the kid.
TEST_F(Exercise5Level3Test, TheLastRightTapEndsTheExerciseForTheWord) {
    Exercise5Level3* level = StartLevel3({"ma", "mi"});
    level->AnimEnd(1);
    for (int i = 0; i < 2; ++i) {
        level->ClickedOnRadio(nullptr);
        level->CheckAnswer(zones[static_cast<size_t>(i)]);
        engine->StepSeconds(3);
    }
    EXPECT_TRUE(level->Won());
    EXPECT_FALSE(HostTappable());
    engine->StepSeconds(8);
    EXPECT_TRUE(manager->Ended()) << "the complete talk's end closed the exercise";
    EXPECT_EQ(kid->state->GetCompletedNumberForExercise("5"), 1);
}

// The next question normally waits for the radio to stop speaking. If no sound can start, nothing
// would ever stop, so the index must reach 1 right after the tap. No time is stepped between the
// tap and the check, which sets this case apart from a spoken answer.
TEST_F(Exercise5Level3Test, ARadioThatCannotSpeakLetsTheLevelGoOnAtOnce) {
    for (bool radioTagged : {true, false}) {
        Exercise5Level3* level = StartLevel3(radioTagged ? std::vector<std::string>{"qxz", "wzv"}
                                                         : std::vector<std::string>{"ma", "mi"});
        // Removed after the level has started, so set-up goes through as usual and the radio is
        // lost just before the question.
        if (!radioTagged) radio->SetTag("Untagged");
        level->AnimEnd(1);
        level->ClickedOnRadio(nullptr);
        level->CheckAnswer(zones[0]);
        EXPECT_EQ(level->currentSyllabIndex, 1) << (radioTagged ? "no clip" : "no radio") << ": nothing would end";
        for (auto* go : vl::GameObject::AllObjects(true))
            if (!go->parentObject()) vl::Object::DestroyImmediate(go);
        // These pointers lead to objects just destroyed, and StartLevel3 appends to the vector.
        // Without the clear, zones[0] in the second round would still be a zone of the first.
        zones.clear();
    }
}

// An empty list leaves nothing to ask, so the level counts as won from the start, with an error in
// the log. The manager still ends after the talk and not at once.
TEST_F(Exercise5Level3Test, NoSyllableGroupCompletesTheLevel) {
    Exercise5Level3* level = StartLevel3({});
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "no syllable for the word"));
    EXPECT_TRUE(level->Won());
    engine->StepSeconds(8);
    EXPECT_TRUE(manager->Ended()) << "once the complete talk was said";
}

// What reaches the second level from the saw.
class CutProbe : public vl::Component {
public:
    // Registers the method under the message name, which is how the saw reaches it through
    // currentLevelManager without knowing the probe's type.
    static void Describe(vl::Describer<CutProbe>& d) { d.message("PartCutted", &CutProbe::PartCutted); }
    std::vector<std::string> halves;
    std::vector<double> times;
    // A missing half is kept as an empty name, so it shows up in the comparison instead of
    // stopping the test. Name and time are pushed together and share an index.
    void PartCutted(vl::GameObject* half) {
        halves.push_back(half ? half->name() : "");
        times.push_back(vl::Time::time);
    }
};
VL_COMPONENT(CutProbe)

// A saw in its box with a plank of two halves; the chips start 2 units from the left half.
class Exercise5Saw : public EngineTest {
protected:
    Castor_DragAndCutWords* saw = nullptr;
    CutProbe* probe = nullptr;
    vl::GameObject* chips = nullptr;

    // The vibration count is static and would carry over from another test, so it is reset first.
    // The saw is a child of the box because its limits are checked in local coordinates. The
    // halves are kinematic so that they stay put until they are cut. Everything is wired before
    // the single frame that starts the components.
    void SetUp() override {
        EngineTest::SetUp();
        vl::Handheld::ResetVibrations();
        probe = vl::GameObject::Create("Level")->AddComponent<CutProbe>();
        vl::GameObject* box = vl::GameObject::Create("CutBox");
        vl::GameObject* s = vl::GameObject::Create("Saw");
        s->transform()->SetParent(box->transform());
        saw = s->AddComponent<Castor_DragAndCutWords>();
        saw->currentLevelManager = probe->gameObject();
        for (int i = 0; i < 2; ++i) {
            vl::GameObject* half = vl::GameObject::Create(i == 0 ? "Left" : "Right");
            half->transform()->SetPosition(vl::Vector3(i == 0 ? -1.f : 1.f, 0, 0));
            half->AddComponent<vl::BoxCollider>();
            half->AddComponent<vl::Rigidbody>()->isKinematic = true;
            (i == 0 ? saw->pivot1 : saw->pivot2) = half;
        }
        chips = vl::GameObject::Create("Chips");
        chips->transform()->SetPosition(vl::Vector3(-1, 0, 2));
        saw->woodCutParticles = chips;
        engine->StepFrames(1);
    }
};

// The rule looks at where the saw is, not at where the push would take it. At 0.85 a push further
// out is refused and one back is accepted, on the four sides alike. The last case starts at 0.7,
// inside the limit, and is allowed to reach 0.9.
TEST_F(Exercise5Saw, PastASideOfItsBoxTheSawOnlyComesBack) {
    struct Case {
        vl::Vector3 at, push;
        bool moves;
    } cases[] = {
        {{0.85f, 0, 0}, {0.1f, 0, 0}, false}, {{0.85f, 0, 0}, {-0.1f, 0, 0}, true},
        {{-0.85f, 0, 0}, {-0.1f, 0, 0}, false}, {{-0.85f, 0, 0}, {0.1f, 0, 0}, true},
        {{0, 0.85f, 0}, {0, 0.1f, 0}, false}, {{0, 0.85f, 0}, {0, -0.1f, 0}, true},
        {{0, -0.85f, 0}, {0, -0.1f, 0}, false}, {{0, -0.85f, 0}, {0, 0.1f, 0}, true},
        {{0.7f, 0, 0}, {0.2f, 0, 0}, true},
    };
    for (const auto& c : cases) {
        saw->transform()->SetLocalPosition(c.at);
        saw->MoveBy(c.push);
        vl::Vector3 p = saw->transform()->localPosition();
        EXPECT_EQ(p == c.at, !c.moves) << c.at.x << "," << c.at.y << " pushed " << c.push.x << "," << c.push.y;
    }
}

// The chips start 2 units away and the halves part at half of 0.95 x 2, that is 0.95. The stroke
// of -1 changes nothing, 1 leaves 1.0, and 0.04 leaves 0.96, which is still too far. A further
// 0.02 leaves 0.94 and the next frame makes the cut.
TEST_F(Exercise5Saw, OnlyUpwardStrokesDigAndTheHalvesFallAtHalfTheStartingDistance) {
    saw->GoodCollision(-1.f);
    EXPECT_FLOAT_EQ(chips->transform()->position().z, 2.f) << "a downward stroke never deepens the cut";
    saw->GoodCollision(1.f);
    saw->GoodCollision(0.04f);  // 0.96 left: just above half of 0.95 x 2
    engine->StepFrames(1);
    EXPECT_FALSE(saw->isCutted);
    // An unturned rotation has w equal to 1 and a turn by a small angle lowers it, so this detects
    // the lean without fixing its axis or size.
    EXPECT_LT(saw->pivot1->transform()->localRotation().w, 1.f) << "the halves lean apart as the cut deepens";
    saw->GoodCollision(0.02f);
    engine->StepFrames(1);
    EXPECT_TRUE(saw->isCutted) << "cut on the frame the distance reached half";
    // Four hits came before the cut, the downward one included: it does not dig, but it is felt.
    EXPECT_EQ(vl::Handheld::vibrations(), 4);
    double cutAt = vl::Time::time;
    saw->GoodCollision(1.f);
    EXPECT_EQ(vl::Handheld::vibrations(), 4) << "hits after the cut are ignored";
    engine->StepSeconds(1.2);
    ASSERT_EQ(probe->halves, (std::vector<std::string>{"Left", "Right"}));
    // The halves are reported about a second after the cut, not on the cutting frame; the 1.2
    // seconds stepped above leave room for that delay.
    EXPECT_NEAR(probe->times[0] - cutAt, 1.0, 0.05);
    EXPECT_FALSE(saw->pivot1->GetComponent<vl::Rigidbody>()->isKinematic) << "a new body, free to fall";
}

// From the centre, a hit with direction (-1, 0, 0) sends the saw half a unit along that direction
// and one unit down, to (-0.5, -1). Moves are ignored for half a second, so the one tried after
// 0.6 seconds works again and brings x to -0.4.
TEST_F(Exercise5Saw, AWrongHitBouncesTheSawAndHoldsItStillHalfASecond) {
    saw->transform()->SetLocalPosition(vl::Vector3(0, 0, 0));
    saw->WrongHit(vl::Vector3(-1, 0, 0));
    EXPECT_EQ(vl::Handheld::vibrations(), 1);
    vl::Vector3 p = saw->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, -0.5f);
    EXPECT_FLOAT_EQ(p.y, -1.f);
    saw->MoveBy(vl::Vector3(0.1f, 0.1f, 0));
    EXPECT_EQ(saw->transform()->localPosition(), p) << "held still";
    engine->StepSeconds(0.6);
    // The saw now lies past the lower side of its box, where a downward push would be refused;
    // this push goes up, so what it tests is the end of the hold and not the limit.
    saw->MoveBy(vl::Vector3(0.1f, 0.1f, 0));
    EXPECT_NEAR(saw->transform()->localPosition().x, -0.4f, 1e-5f);
}

class Exercise5Level2Test : public Exercise5Level1Test {
protected:
    // Like Start, it expects Words to have been called first. There is no beaver here: the cutting
    // area stands ready as level2_cutRoot, and the tests hand the halves to the level themselves.
    Exercice5Level2* StartLevel2() {
        vl::GameObject* m = vl::GameObject::Create("GameManager");
        m->SetTag("GameManager");
        manager = m->AddComponent<GameManager>();
        manager->exerciseId = "5";
        host = vl::GameObject::Create("Host");
        host->SetTag("Character");
        host->AddComponent<vl::BoxCollider>();
        host->AddComponent<vl::AudioSource>();
        host->AddComponent<ScriptAnimCharacter>();
        vl::GameObject* level = vl::GameObject::Create("Exercice5Level2");
        level->AddComponent<ScenarioPlayer>();
        auto* info = level->AddComponent<LevelInfo>();
        info->exercise = 5;
        info->number = 2;
        auto* l = level->AddComponent<Exercice5Level2>();
        l->level2_cutRoot = vl::GameObject::Create("CutRoot");
        for (int i = 0; i < 4; ++i) l->dropZones.push_back(vl::GameObject::Create("Zone" + std::to_string(i)));
        engine->StepFrames(2);
        return l;
    }
    // A cut half reduced to what the level needs to read, an object with a labelled child. It has
    // no drag component and no AudioSyllabsHandler, so finding them later shows that the level
    // added them.
    static vl::GameObject* Half(const std::string& text) {
        vl::GameObject* half = vl::GameObject::Create("Half_" + text);
        vl::GameObject* label = vl::GameObject::Create("Label");
        label->AddComponent<vl::UILabel>()->SetText(text);
        label->transform()->SetParent(half->transform());
        return half;
    }
};

TEST_F(Exercise5Level2Test, PiecesWaitHiddenForTheLetterBoxAndTheFourthArrivalNamesTheirClips) {
    Words(true, {{"ma", "ri"}, {"mo", "to"}});
    Exercice5Level2* level = StartLevel2();
    EXPECT_FALSE(HostTappable());
    auto start = std::make_shared<ActionData>();
    start->IsEvent = true;
    start->Value = "cutWordStart";
    level->PlayEvent(start);
    EXPECT_TRUE(level->level2_cutRoot->activeSelf());
    // Handed over in word order, so answers[1] is the second syllable of the first word and must
    // receive the clip name "ri".
    for (const char* t : {"ma", "ri", "mo", "to"}) level->PartCutted(Half(t));
    ASSERT_EQ(level->answers.size(), 4u);
    EXPECT_TRUE(start->isFinished);
    EXPECT_TRUE(HostTappable());
    for (auto& a : level->answers) EXPECT_FALSE(a->activeSelf()) << "hidden until the letter box";
    engine->StepSeconds(0.9);
    EXPECT_FALSE(level->answers[0]->activeSelf()) << "the cutting area is still rising";
    engine->StepSeconds(0.3);
    for (auto& a : level->answers) EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(level->counter, 0);
    engine->StepSeconds(1.3);
    EXPECT_EQ(level->counter, 4);
    auto* label = level->answers[1]->GetComponentInChildren<vl::UILabel>(true);
    ASSERT_NE(label->GetComponent<AudioSyllabsHandler>(), nullptr) << "named at the fourth arrival";
    EXPECT_EQ(label->GetComponent<AudioSyllabsHandler>()->syllabs, "ri");
    EXPECT_TRUE(level->answers[0]->GetComponent<ScriptDragAndDrop>()->draggable);
}

// The same retreat as in level 1, checked through a message that carries this level's own name, so
// an error logged by another level would not satisfy it.
TEST_F(Exercise5Level2Test, WithOneWordTheLevelSaysSoAndGoesOn) {
    Words(true, {{"ma", "ri"}});
    StartLevel2();
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "Exercice5Level2 :: InitializeLevel :: two words"));
    EXPECT_TRUE(manager->Ended());
}
