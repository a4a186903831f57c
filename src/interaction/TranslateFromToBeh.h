#pragma once
// Moves its object in a straight line from `startPoint` + `startOffset` to
// `endPoint` + `endOffset` (either point is the object itself when unset),
// the parameter growing by frame time × `speed`, then finishes.
#include "interaction/SpriteBehaviorBase.h"

class TranslateFromToBeh : public SpriteBehaviorBase {
public:
    static void Describe(vl::Describer<TranslateFromToBeh>& d);

    vl::Ref<vl::Transform> startPoint;
    vl::Vector3 startOffset;
    vl::Ref<vl::Transform> endPoint;
    vl::Vector3 endOffset;
    float speed = 1.f;

    void ActionToDoAtStart() override { TranslateFromTo(); }
    void TranslateFromTo();

private:
    vl::Routine Move(vl::Vector3 start, vl::Vector3 end);
};
