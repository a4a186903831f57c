/*
 * Fills a board with one cell for each entry, marking what the child has already played. Start of
 * Ex2Board or Ex4Board picks the child's state for that exercise and calls Initialize, which asks
 * the board for its entries through InitStrings and for the text on each cell through
 * FormatCellContent. Taps on a label go to the object tagged "GameManager".
 */
#include "exercises/framework/BoardManager.h"

#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "learner/WordText.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"

VL_COMPONENT(BoardManager)
VL_COMPONENT(Ex2Board)
VL_COMPONENT(Ex4Board)

void BoardManager::Describe(vl::Describer<BoardManager>& d) {
    d.field("grid", &BoardManager::grid);
    d.field("cellTemplate", &BoardManager::cellTemplate);
    d.field("anim_alreadyPlayed", &BoardManager::anim_alreadyPlayed);
    d.field("anim_notPlayed", &BoardManager::anim_notPlayed);
    d.field("Not_played_color", &BoardManager::Not_played_color);
}

BoardEntries BoardManager::InitStrings() {
    // A board that forgot its entries shows none rather than taking the game down.
    vl::Log::Error("Need to be overriden  with a correct dictionnary returned.");
    return {};
}

namespace {
// The idle clip from a random moment, so the cells do not bob in step.
void PlayIdle(vl::GameObject* cell, const std::string& clip) {
    // A clip that is missing or will not play leaves the cell still. The start time is drawn
    // between 0 and the clip's length.
    auto* anim = cell->GetComponentInChildren<vl::Animation>(true);
    if (!anim || clip.empty() || !anim->Play(clip)) return;
    if (vl::AnimationState* s = anim->GetState(clip)) s->time = vl::Random::Float(0.f, s->length());
}
}  // namespace

void BoardManager::Initialize(const ExerciseState& exerciseState, bool p_sort) {
    // Looked up before the loop because each label's tap is pointed at it there.
    eventReceiver = vl::GameObject::FindWithTag("GameManager");
    BoardEntries entries = InitStrings();

    // A missing template is an error only when there are entries to show.
    if (!cellTemplate) {
        if (!entries.empty()) vl::Log::Error("BoardManager :: Initialize :: no cell template on " + gameObject()->name());
        return;
    }
    vl::GameObject* parent = grid ? grid->gameObject() : gameObject();
    int counter = 0;
    for (const auto& [text, available] : entries) {
        vl::GameObject* cell = vl::Object::Instantiate(*cellTemplate, parent);
        if (!cell) {
            vl::Log::Error("BoardManager :: Initialize :: the cell template " + cellTemplate->file() + " makes nothing");
            return;
        }
        // Sorted boards name a cell by its text alone; otherwise the running number goes in front,
        // so a third entry "ou" becomes "2_ou".
        cell->SetName(p_sort ? text : std::to_string(counter) + "_" + text);
        cell->transform()->SetLocalPosition(vl::Vector3(0, 0, static_cast<float>(counter) * 0.01f));
        auto* label = cell->GetComponentInChildren<vl::UILabel>(true);
        // Only an available entry not yet played takes Not_played_color; the others keep the
        // colour of the template.
        if (available) {
            if (!exerciseState.IsPlayedWith(text)) {
                if (label) label->color = Not_played_color;
                PlayIdle(cell, anim_notPlayed);
            } else {
                PlayIdle(cell, anim_alreadyPlayed);
            }
        }
        if (label) {
            label->SetText(FormatCellContent(text));
            if (auto* tap = label->GetComponent<vl::UIButtonMessage>()) tap->target = eventReceiver.get();
            // The label's object gets the bare text even when the cell's name carries a number,
            // since the name is what identifies the choice.
            label->gameObject()->SetName(text);
        } else {
            vl::Log::Error("BoardManager :: Initialize :: the cell " + cell->name() + " has no label");
        }
        // Entries that are not available still get a cell and use up a number, but stay hidden.
        cell->SetActive(available);
        ++counter;
    }
    // Asked for once, after the loop, when all the cells are under the grid.
    if (grid) grid->repositionNow = true;
}

BoardEntries Ex2Board::InitStrings() { return WordProvider::Shared()->AvailableLetters(); }

// The letter "a" is shown as "A a".
std::string Ex2Board::FormatCellContent(const std::string& p_Name) {
    return WordText::Upper(p_Name) + " " + WordText::Lower(p_Name);
}

void Ex2Board::Start() {
    KidState* state = CurrentKidAccess::State();
    Initialize(state ? state->exercise2State : ExerciseState(), true);
}

BoardEntries Ex4Board::InitStrings() { return WordProvider::Shared()->AvailableSounds(); }

// Passing false keeps the running number in the cell names, while the letters of Ex2Board are
// named by text alone. Without a child's state a default ExerciseState is used.
void Ex4Board::Start() {
    KidState* state = CurrentKidAccess::State();
    Initialize(state ? state->exercise4State : ExerciseState(), false);
}
