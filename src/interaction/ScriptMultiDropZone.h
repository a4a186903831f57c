#pragma once
// A drop zone for any tag of a list. It is shut for the first 2 s of its
// life (its collider off), takes objects whether they are dragged or not,
// and glides them onto itself keeping their own depth.
#include <vector>

#include "interaction/ScriptDropZone.h"

class ScriptMultiDropZone : public ScriptDropZone {
public:
    static void Describe(vl::Describer<ScriptMultiDropZone>& d);

    std::vector<int> tagDragAndDropList;

    void Awake() override;
    bool CheckMatching(vl::GameObject* other) override;
    // The positions in tagDragAndDropList that hold the tag, ascending.
    bool GetIndexesOfCorrespondingTag(int tagToCheck, std::vector<int>& resultList) const;

private:
    vl::Routine OpenLater();
};
