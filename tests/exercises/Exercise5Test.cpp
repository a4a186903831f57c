// Exercise 5's pieces on objects made in the test: the start slots the cut
// syllables land on, and the letter box where the child rebuilds the words.
#include <gtest/gtest.h>

#include "exercises/ex5/Exercise5Board.h"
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
#include "platform/ui/UILabel.h"
#include "support/ContentFixture.h"

// A board that writes down the animation ends it hears.
class ProbeBoard : public Exercise5Board {
public:
    static void Describe(vl::Describer<ProbeBoard>& d) { d.base<Exercise5Board>(); }
    std::vector<int> ends;
    void AnimEnd(int id) override {
        ends.push_back(id);
        Exercise5Board::AnimEnd(id);
    }
};
VL_COMPONENT(ProbeBoard)

namespace {

struct Slots {
    PuzzleExercicePlacer* holder = nullptr;
    std::vector<PuzzleStartSlot*> slots;
};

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

TEST_F(Exercise5Slots, TheLastListedSlotTakesTheLastPieceWhateverTheSeed) {
    for (std::uint64_t seed : {1u, 2u, 7u, 42u, 1234u}) {
        vl::Random::Seed(seed);
        Slots s = MakeSlots(4);
        auto* stray = vl::GameObject::Create("Stray")->AddComponent<PuzzleStartSlot>();
        stray->execiceToAttach = "Nobody";
        stray->Awake();
        engine->StepFrames(1);
        ASSERT_EQ(s.holder->startsSlots.size(), 4u) << "a slot naming no holder joins nothing";
        EXPECT_FALSE(stray->associedExercice);
        std::vector<PuzzleStartSlot*> given;
        for (int i = 0; i < 4; ++i) {
            PuzzleStartSlot* slot = nullptr;
            ASSERT_TRUE(s.holder->AssociateObjectToStartSlot(nullptr, slot, true));
            given.push_back(slot);
        }
        EXPECT_EQ(given[3], s.slots[3]) << "seed " << seed;
        std::sort(given.begin(), given.end());
        EXPECT_EQ(std::unique(given.begin(), given.end()), given.end()) << "each slot given once";
        PuzzleStartSlot* none = s.slots[0];
        EXPECT_FALSE(s.holder->AssociateObjectToStartSlot(nullptr, none, true));
        EXPECT_EQ(none, nullptr);
        for (auto* sl : s.slots) vl::Object::DestroyImmediate(sl->gameObject());
        vl::Object::DestroyImmediate(stray->gameObject());
        vl::Object::DestroyImmediate(s.holder->gameObject());
    }
}

TEST_F(Exercise5Slots, WithoutTheDrawSlotsComeInListOrder) {
    Slots s = MakeSlots(3);
    engine->StepFrames(1);
    for (int i = 0; i < 3; ++i) {
        PuzzleStartSlot* slot = nullptr;
        ASSERT_TRUE(s.holder->AssociateObjectToStartSlot(nullptr, slot, false));
        EXPECT_EQ(slot, s.slots[static_cast<size_t>(i)]);
    }
}

TEST_F(Exercise5Slots, TheCutSceneLoaderSaysSoWhenTheSceneHasNoSaw) {
    auto* loader = vl::GameObject::Create("Loader")->AddComponent<jeu5_goto_cutPart>();
    loader->GotoCutPart("ma", "ri");
    engine->StepFrames(3);
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "error , no Castor_DragAndCutWords class"));
}

// The board on its own: four zones, pieces with a label, a host with a voice.
class Exercise5BoardTest : public ContentEngineTest {
protected:
    ProbeBoard* board = nullptr;
    vl::AudioSource* voice = nullptr;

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
            parent->SetActive(false);
            (i == 0 ? board->word1CompletedLabel : board->word2CompletedLabel) = label;
        }
    }
    static WordDataPtr Word(const std::string& a, const std::string& b) {
        return wordfixture::Word(a + b, a, [&](WordData& d) { d.syllabs = std::vector<std::string>{a, b}; });
    }
    std::vector<int> Tags(int zone) const {
        return board->dropZones[static_cast<size_t>(zone)]->GetComponent<ScriptMultiDropZone>()->tagDragAndDropList;
    }
    static std::vector<int> T(std::initializer_list<const char*> texts) {
        std::vector<int> v;
        for (const char* t : texts) v.push_back(Exercise5Board::SyllabTag(t));
        return v;
    }
    vl::GameObject* Piece(const std::string& text) {
        vl::GameObject* piece = vl::GameObject::Create("Piece_" + text);
        piece->AddComponent<ScriptDragAndDrop>()->tagDragAndDrop = Exercise5Board::SyllabTag(text);
        vl::GameObject* label = vl::GameObject::Create("Label");
        label->AddComponent<vl::UILabel>()->SetText(text);
        label->transform()->SetParent(piece->transform());
        return piece;
    }
    void Drop(const std::string& text, int zone) {
        vl::GameObject* z = board->dropZones[static_cast<size_t>(zone)].get();
        z->GetComponent<ScriptMultiDropZone>()->objectLinked = Piece(text);
        board->CheckCompletion(z);
    }
};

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

TEST_F(Exercise5BoardTest, APairReadsEvenZoneThenOddZoneAndTheHappyEndWaitsForTheVoice) {
    board->SetUpDropZones({Word("ma", "ri"), Word("mo", "to")});
    Drop("ri", 1);
    Drop("ma", 0);
    EXPECT_EQ(Exercise5Board::LabelText(board->word1CompletedLabel.get()), "mari");
    EXPECT_TRUE(board->word1CompletedLabel->parentObject()->activeSelf());
    EXPECT_FALSE(board->word2CompletedLabel->parentObject()->activeSelf());
    vl::GameObject* placed = board->dropZones[0]->GetComponent<ScriptMultiDropZone>()->GetObjectLinked();
    EXPECT_EQ(placed->transform()->parent(), board->dropZones[0]->transform()) << "the piece joins its zone";

    voice->clip = vl::AudioClip::Create("marimoto", 44100, 1, 44100);
    voice->Play();
    Drop("to", 3);
    Drop("mo", 2);
    EXPECT_TRUE(board->ends.empty()) << "the host is still speaking";
    engine->StepSeconds(1.2);
    EXPECT_EQ(board->ends, std::vector<int>{board->HappyFinalCompletionID}) << "once the voice stopped, once";
}
