/*
 * Hands out free landing places for pieces. Slots register with the placer they name, the placer
 * copies them into a free list in Start, and AssociateObjectToStartSlot takes one out per call.
 */
#include "exercises/ex5/PuzzleStartSlot.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

VL_COMPONENT(PuzzleStartSlot)
VL_COMPONENT(PuzzleExercicePlacer)

void PuzzleStartSlot::Describe(vl::Describer<PuzzleStartSlot>& d) {
    d.field("execiceToAttach", &PuzzleStartSlot::execiceToAttach);
    d.field("associedExercice", &PuzzleStartSlot::associedExercice);
    d.field("objectInTheSlot", &PuzzleStartSlot::objectInTheSlot);
}

void PuzzleStartSlot::Awake() {
    // A slot that already has its placer is not added to startsSlots here, so that list must
    // already hold it.
    if (associedExercice) return;
    for (auto* holder : vl::GameObject::FindObjectsOfType<PuzzleExercicePlacer>(true)) {
        if (holder->gameObject()->name() != execiceToAttach) continue;
        associedExercice = holder;
        vl::Ref<PuzzleStartSlot> self(this);
        if (std::find(holder->startsSlots.begin(), holder->startsSlots.end(), self) == holder->startsSlots.end())
            holder->startsSlots.push_back(self);
        return;
    }
}

void PuzzleExercicePlacer::Describe(vl::Describer<PuzzleExercicePlacer>& d) {
    d.field("startsSlots", &PuzzleExercicePlacer::startsSlots);
}

// A slot must be registered before this runs to be offered. Duplicates are left out, or one place
// could be given to two pieces.
void PuzzleExercicePlacer::Start() {
    for (auto& s : startsSlots)
        if (s && std::find(emptyStartSlots.begin(), emptyStartSlots.end(), s) == emptyStartSlots.end())
            emptyStartSlots.push_back(s);
}

bool PuzzleExercicePlacer::AssociateObjectToStartSlot(vl::GameObject*, PuzzleStartSlot*& slot, bool useRandomSlot) {
    // A slot destroyed with its piece's level is no place to land.
    std::erase_if(emptyStartSlots, [](const vl::Ref<PuzzleStartSlot>& s) { return !s; });
    slot = nullptr;
    if (emptyStartSlots.empty()) return false;
    int count = static_cast<int>(emptyStartSlots.size());
    // With one slot left, the upper bound would be 1 - 2 = -1, so index 0 is taken without a draw.
    int index = useRandomSlot && count > 1 ? vl::Random::Int(0, count - 2) : 0;
    slot = emptyStartSlots[static_cast<size_t>(index)].get();
    emptyStartSlots.erase(emptyStartSlots.begin() + index);
    return true;
}
