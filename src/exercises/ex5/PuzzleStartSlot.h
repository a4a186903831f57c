#pragma once
// The places where the cut syllable pieces of exercise 5 land before the
// child drags them: slots that join a holder named in the scene data, and
// the holder that hands its free slots out one by one.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PuzzleExercicePlacer;

class PuzzleStartSlot : public vl::Component {
public:
    static void Describe(vl::Describer<PuzzleStartSlot>& d);

    // Object name of the holder this slot joins.
    std::string execiceToAttach;
    vl::Ref<PuzzleExercicePlacer> associedExercice;
    vl::Ref<vl::GameObject> objectInTheSlot;

    void Awake() override;
};

class PuzzleExercicePlacer : public vl::Component {
public:
    static void Describe(vl::Describer<PuzzleExercicePlacer>& d);

    std::vector<vl::Ref<PuzzleStartSlot>> startsSlots;
    std::vector<vl::Ref<PuzzleStartSlot>> emptyStartSlots;

    // Every slot has joined by now: the slots of the scene wake before any start-up step.
    void Start() override;
    // A free slot for the piece, taken out of the free list; false when none is left.
    // The random draw leaves the last free slot of the list for the last piece.
    bool AssociateObjectToStartSlot(vl::GameObject* object, PuzzleStartSlot*& slot, bool useRandomSlot);
};
