/*
 * Shows a mark for a while after a click or touch on its object. Start hides the mark and
 * subscribes to the touch component it finds; the events run Show, which starts the HideLater
 * routine.
 */
#include "interaction/MultiTouchClickMark.h"

#include "interaction/MultiTouchButton.h"
#include "platform/core/GameObject.h"

using namespace vl;

void MultiTouchClickMark::Describe(Describer<MultiTouchClickMark>& d) {
    d.field("mark", &MultiTouchClickMark::mark);
    d.field("showTime", &MultiTouchClickMark::showTime);
    d.message("Show", &MultiTouchClickMark::Show);
}
VL_COMPONENT(MultiTouchClickMark)

void MultiTouchClickMark::Start() {
    if (mark) mark->SetActive(false);
    Ref<MultiTouchClickMark> self = this;
    auto show = [self](GameObject*) {
        if (self) self->Show();
    };
    // The button is tested first because it is a MultiTouchObject too. It raises one of its two
    // events per click, depending on onTouchDownClick, so both are observed.
    if (auto* button = GetComponent<MultiTouchButton>()) {
        button->OnClickComplete.Add(show);
        button->OnClickDown.Add(show);
    } else if (auto* target = GetComponent<MultiTouchObject>()) {
        target->OnDown.Add([self](MultiTouchObject*) {
            if (self) self->Show();
        });
    }
}

void MultiTouchClickMark::Show() {
    ++shown;
    if (!mark) return;
    mark->SetActive(true);
    // Restarts the wait: with a showTime of 1, shows at 0 and 0.6 hide the mark at 1.6.
    StopRoutine("HideLater");
    StartRoutine(HideLater(), "HideLater");
}

Routine MultiTouchClickMark::HideLater() {
    co_await Wait(showTime);
    if (mark) mark->SetActive(false);
}
