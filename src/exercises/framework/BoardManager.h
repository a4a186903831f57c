#pragma once
// The choice board of a board level: one cell per letter or sound, made from
// a template into a grid. Entries the child cannot play yet keep their place
// in the count but stay hidden; entries not played yet take their own colour
// and idle clip. A tap on a cell sends its message, with the label's object
// (named by the entry) as argument, to the scene's exercise manager.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "learner/ExerciseState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/Template.h"
#include "platform/ui/UIGrid.h"

using BoardEntries = std::vector<std::pair<std::string, bool>>;

class BoardManager : public vl::Component {
public:
    static void Describe(vl::Describer<BoardManager>& d);

    vl::Ref<vl::UIGrid> grid;
    std::shared_ptr<vl::Template> cellTemplate;
    vl::Ref<vl::GameObject> eventReceiver;
    std::string anim_alreadyPlayed;
    std::string anim_notPlayed;
    vl::Color Not_played_color = vl::Color::white();

    // The board's entries, text -> available, in display order.
    virtual BoardEntries InitStrings();
    // Builds the cells; `p_sort` names each cell by its text alone, otherwise
    // by its place in the count, "_" and its text.
    void Initialize(const ExerciseState& exerciseState, bool p_sort);
    virtual std::string FormatCellContent(const std::string& p_Name) { return p_Name; }
};

// The letter board of exercise 2: "B b" cells named by the upper-case letter.
class Ex2Board : public BoardManager {
public:
    static void Describe(vl::Describer<Ex2Board>& d) { d.base<BoardManager>(); }
    void Start() override;
    BoardEntries InitStrings() override;
    std::string FormatCellContent(const std::string& p_Name) override;
};

// The sound board of exercise 4: cells named "0_ette", "1_eau", … in display order.
class Ex4Board : public BoardManager {
public:
    static void Describe(vl::Describer<Ex4Board>& d) { d.base<BoardManager>(); }
    void Start() override;
    BoardEntries InitStrings() override;
};
