#pragma once
// A row of doors for one word: door 0 always opens, door i (1 to 5) stands
// for exercise i and opens when the word can be played there and the child
// may open it ("new" when the child never finished that exercise).
#include <vector>

#include "learner/WordData.h"
#include "platform/core/Component.h"

class DoorsAccess : public vl::Component {
public:
    static void Describe(vl::Describer<DoorsAccess>& d);
    std::vector<vl::Ref<vl::GameObject>> doors;

    void ActiveAllDoors(const WordDataPtr& word);
    void ActiveDoor(int doorIndex, const WordDataPtr& word);
    void CloseAllDoors();
};
