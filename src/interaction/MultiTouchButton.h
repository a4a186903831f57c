#pragma once
// A touch target that clicks: at touch-up when the finger moved at most 5 %
// of the screen width in x and in y since touch-down, or at touch-down with
// `onTouchDownClick`. With `canBeTriggeredOver` a finger sliding onto it
// (a finger collider entering its own) runs its touch-down too.
#include "interaction/MultiTouchObject.h"

using StatusUpdateOnClicked = vl::Event<vl::GameObject*>;
using StatusUpdateOnClickDown = vl::Event<vl::GameObject*>;

class MultiTouchButton : public MultiTouchObject {
public:
    static void Describe(vl::Describer<MultiTouchButton>& d);

    vl::Vector3 posOnTouchDown;
    bool canBeTriggeredOver = false;
    bool onTouchDownClick = false;
    StatusUpdateOnClicked OnClickComplete;
    StatusUpdateOnClickDown OnClickDown;

    void OnTouchDown() override;
    void OnTouchUp() override;
    virtual void OnClicked() {}

    template <class C, class M> void AddObserverOnClicked(C* obj, M method) { Replace(OnClickComplete, obj, method); }
    template <class C, class M> void AddObserverOnClickedDown(C* obj, M method) { Replace(OnClickDown, obj, method); }
    void ResetOnClickCompleteEvents() { OnClickComplete.Clear(); }
};
