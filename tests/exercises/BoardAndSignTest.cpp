// The letter sign and the choice boards of exercises 2 and 4.
#include <gtest/gtest.h>

#include "exercises/framework/BoardManager.h"
#include "exercises/framework/LetterSign.h"
#include "interaction/ScriptHandleWordData.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Transform.h"
#include "platform/scene/Resources.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "support/ContentFixture.h"

namespace {
// The boards with fixed entries, built when the test asks.
template <class Board>
class TableBoard : public Board {
public:
    BoardEntries table;
    // Start does nothing here, so the board is not filled when the engine starts the component.
    // The cells appear only when a test calls Initialize, by which time the table, template and
    // colours have been set.
    void Start() override {}
    // Replaces the real board's choice of entries, so the tests decide both the names and which of
    // them are available.
    BoardEntries InitStrings() override { return table; }
};
class LetterTable : public TableBoard<Ex2Board> {
public:
    static void Describe(vl::Describer<LetterTable>& d) { d.base<Ex2Board>(); }
};
class SoundTable : public TableBoard<Ex4Board> {
public:
    static void Describe(vl::Describer<SoundTable>& d) { d.base<Ex4Board>(); }
};
}  // namespace
VL_COMPONENT(LetterTable)
VL_COMPONENT(SoundTable)

class BoardAndSign : public ContentEngineTest {
protected:
    // The same colour as "#334D66" in the cell template below, written as fractions. The two must
    // be changed together, since a played cell is recognised by having kept this colour.
    const vl::Color template_colour{0x33 / 255.f, 0x4D / 255.f, 0x66 / 255.f, 1};
    const vl::Color not_played{1, 0.5f, 0, 1};
    vl::GameObject* receiver = nullptr;

    void SetUp() override {
        ContentEngineTest::SetUp();
        std::string error;
        // The clips loop, so one that has been started is still playing whenever a test looks.
        // They are registered under the paths the cell template names, which is why this comes
        // before the template.
        for (const char* clip : {"cell_played", "cell_new"}) {
            auto c = vl::AnimationClip::FromJson({{"clip", {{"length", 2.0}, {"wrapMode", "loop"}}}}, clip, &error);
            ASSERT_TRUE(c) << error;
            vl::Resources::Register(std::string("anims/test/") + clip, c);
        }
        // The label with its button sits in a child, while the animation is on the cell's root, so
        // tests search the children for the one and ask the cell itself for the other. Automatic
        // play is off: any clip found playing was started by the board.
        cell = vl::Template::FromJson(nlohmann::json::parse(R"({
            "name": "Cell",
            "components": [{"type": "Animation",
                            "fields": {"clips": ["anims/test/cell_played", "anims/test/cell_new"], "playAutomatically": false}}],
            "children": [{"name": "Label",
                          "components": [{"type": "UILabel", "fields": {"color": "#334D66"}},
                                         {"type": "UIButtonMessage", "fields": {"functionName": "SelectLetter"}}]}]
        })"),
                                      "board cell");
        // Boards are not handed this object, yet their buttons are expected to target it, so it
        // has to exist before a board is built.
        receiver = vl::GameObject::Create("Manager");
        receiver->SetTag("GameManager");
    }

    std::shared_ptr<vl::Template> cell;

    template <class Board>
    Board* Build(const BoardEntries& table, const ExerciseState& state, bool sort) {
        // Initialize comes last because it creates the cells from the fields set before it; a
        // template, clip name or colour assigned afterwards would come too late for them.
        vl::GameObject* go = vl::GameObject::Create("Board");
        auto* board = go->AddComponent<Board>();
        board->table = table;
        board->cellTemplate = cell;
        board->anim_alreadyPlayed = "cell_played";
        board->anim_notPlayed = "cell_new";
        board->Not_played_color = not_played;
        board->Initialize(state, sort);
        return board;
    }
    // Returns the direct children in child order, hidden cells included, so an index here matches
    // the entry's position on the board.
    static std::vector<vl::GameObject*> Cells(BoardManager* board) {
        std::vector<vl::GameObject*> out;
        for (vl::Transform* t : board->transform()->children()) out.push_back(t->gameObject());
        return out;
    }
};

TEST_F(BoardAndSign, TheBoardsShowWhatCanBePlayedCountHiddenEntriesAndMarkWhatIsNew) {
    // One state serves both boards: "B" is the played entry of the letter board and "ette" that of
    // the sound board. In each table it comes first, and the other available entry, the third, is
    // new.
    ExerciseState played;
    played.AddPlayedWith("B");
    played.AddPlayedWith("ette");
    struct Case {
        bool letters;
        std::vector<std::string> rootNames, labelNames, labelTexts;
    };
    // The boards name their cells differently: letters use the entry alone, sounds put a counter
    // before it, as in "0_ette". The label object keeps the bare entry on both, but the letter
    // board shows it in both cases, "B b".
    const Case cases[] = {
        {true, {"B", "C", "D"}, {"B", "C", "D"}, {"B b", "C c", "D d"}},
        {false, {"0_ette", "1_ch", "2_eau"}, {"ette", "ch", "eau"}, {"ette", "ch", "eau"}},
    };
    for (const Case& c : cases) {
        // The middle entry is the unavailable one, so a board that dropped it instead of hiding it
        // would shift the third cell and fail the names and depths below.
        BoardEntries table = {{c.labelNames[0], true}, {c.labelNames[1], false}, {c.labelNames[2], true}};
        // The two branches have unrelated pointer types, so one is cast to the common base for the
        // conditional to compile.
        BoardManager* board = c.letters ? static_cast<BoardManager*>(Build<LetterTable>(table, played, true))
                                        : Build<SoundTable>(table, played, false);
        auto cells = Cells(board);
        ASSERT_EQ(cells.size(), 3u) << "a hidden entry still gets its cell";
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(c.rootNames[i]);
            EXPECT_EQ(cells[i]->name(), c.rootNames[i]);
            // The depth grows by 0.01 for each cell, hidden ones counted: 0, 0.01 and 0.02.
            EXPECT_FLOAT_EQ(cells[i]->transform()->localPosition().z, 0.01f * static_cast<float>(i));
            // The argument true makes the search include inactive objects, which the hidden middle
            // cell needs.
            auto* label = cells[i]->GetComponentInChildren<vl::UILabel>(true);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->gameObject()->name(), c.labelNames[i]);
            EXPECT_EQ(label->text, c.labelTexts[i]);
            EXPECT_EQ(label->GetComponent<vl::UIButtonMessage>()->target.get(), receiver) << "taps reach the manager";
        }
        EXPECT_TRUE(cells[0]->activeSelf());
        EXPECT_FALSE(cells[1]->activeSelf()) << "not available: hidden";
        EXPECT_TRUE(cells[2]->activeSelf());

        auto* playedLabel = cells[0]->GetComponentInChildren<vl::UILabel>(true);
        auto* newLabel = cells[2]->GetComponentInChildren<vl::UILabel>(true);
        EXPECT_EQ(playedLabel->color, template_colour) << "already played keeps the template's colour";
        EXPECT_EQ(newLabel->color, not_played);
        auto* playedAnim = cells[0]->GetComponent<vl::Animation>();
        auto* newAnim = cells[2]->GetComponent<vl::Animation>();
        EXPECT_TRUE(playedAnim->IsPlaying("cell_played"));
        EXPECT_FALSE(playedAnim->IsPlaying("cell_new"));
        EXPECT_TRUE(newAnim->IsPlaying("cell_new"));
        EXPECT_FALSE(cells[1]->GetComponent<vl::Animation>()->isPlaying()) << "a hidden cell plays nothing";
        // Removes this board before the next case builds another, so that the two never stand in
        // the scene together.
        vl::Object::DestroyImmediate(board->gameObject());
    }
}

TEST_F(BoardAndSign, TheSoundBoardKeepsCounterOrderPastNine) {
    BoardEntries table;
    // Eleven entries are the fewest that reach a two-digit counter. Ordered by name as text,
    // "10_s10" would come before "2_s2"; the check on cells 9 and 10 shows that creation order is
    // kept.
    for (int i = 0; i < 11; ++i) table.push_back({"s" + std::to_string(i), true});
    auto* board = Build<SoundTable>(table, ExerciseState(), false);
    auto cells = Cells(board);
    ASSERT_EQ(cells.size(), 11u);
    EXPECT_EQ(cells[9]->name(), "9_s9");
    EXPECT_EQ(cells[10]->name(), "10_s10") << "child order is display order, \"10_\" after \"9_\"";
}

TEST_F(BoardAndSign, AnEmptyBoardOrOneWithoutTemplateBuildsNothing) {
    auto* empty = Build<LetterTable>({}, ExerciseState(), true);
    EXPECT_TRUE(Cells(empty).empty());
    // This board is made by hand because Build would give it a template. It has an entry to show,
    // so the lack of cells comes from the absent template and not from an empty table.
    vl::GameObject* go = vl::GameObject::Create("Bare");
    auto* bare = go->AddComponent<LetterTable>();
    bare->table = {{"B", true}};
    bare->Initialize(ExerciseState(), true);
    EXPECT_TRUE(Cells(bare).empty());
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "BoardManager :: Initialize :: no cell template on Bare"));
}

TEST_F(BoardAndSign, TheSignShowsAndReadsItsTextAndMovesOnlyWhereItIsNot) {
    vl::GameObject* go = vl::GameObject::Create("Sign");
    go->transform()->SetLocalPosition(vl::Vector3(0, 4, 0));
    vl::GameObject* text = vl::GameObject::Create("Text");
    text->transform()->SetParent(go->transform(), false);
    auto* mesh = text->AddComponent<vl::TextMesh>();
    auto* holder = go->AddComponent<ScriptHandleWordData>();
    auto* sign = go->AddComponent<LetterSign>();
    sign->textMesh = mesh;

    // The first argument is what the sign shows and the second what it reads aloud; they are
    // independent, so a sign can be blank and still have something to say.
    sign->SetText("", std::string("m"));
    EXPECT_FALSE(text->activeSelf()) << "an empty text hides the text mesh";
    ASSERT_TRUE(holder->wordData);
    EXPECT_EQ(holder->wordData->word, "m") << "the sound to read is kept";
    sign->SetText("M m", nullptr);
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(mesh->text, "M m");
    EXPECT_EQ(holder->wordData->word, "M m") << "no sound: the sign reads its text";

    // One frame lets the sign start before its state is read or it is told to move.
    engine->StepFrames(1);
    EXPECT_EQ(sign->state, LetterSign::State::Down);
    // With false the move takes time, so the test lets 0.6 seconds pass before reading the place.
    // The sign rises by 0.35 from where it stood: 4 becomes 4.35.
    sign->MoveUp(false);
    engine->StepSeconds(0.6);
    EXPECT_EQ(sign->state, LetterSign::State::Up);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 4.35f);
    sign->MoveUp(false);
    EXPECT_EQ(sign->state, LetterSign::State::Up) << "already up: nothing moves";
    // With true the sign is put in place at once, so the height is read without stepping the
    // engine. It must return to exactly 4, not to zero.
    sign->MoveDown(true);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 4.f);

    vl::GameObject* raised = vl::GameObject::Create("Raised");
    auto* high = raised->AddComponent<LetterSign>();
    // Must be set before the first frame, because the starting position is applied when the sign
    // starts. From height 0 the raised sign ends at 0.35.
    high->startDown = false;
    engine->StepFrames(1);
    EXPECT_EQ(high->state, LetterSign::State::Up) << "a sign not placed down is raised at start";
    EXPECT_FLOAT_EQ(raised->transform()->localPosition().y, 0.35f);
    high->SetText("x", nullptr);
    EXPECT_EQ(high->state, LetterSign::State::Up) << "without a text mesh SetText does nothing";
}
