#pragma once
// The invisible trigger that follows each finger of a MultiTouchInputManager:
// sliding it onto a MultiTouchButton with `canBeTriggeredOver` runs that
// button's touch-down, without binding the finger.
#include "platform/core/Component.h"

namespace vl {
class Collider2D;
}

class MultiTouchDraggedCollider : public vl::Component {
public:
    static void Describe(vl::Describer<MultiTouchDraggedCollider>& d);

    int fingerId = 0;

    void OnTriggerEnter2D(vl::Collider2D* other);
};
