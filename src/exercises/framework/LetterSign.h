#pragma once
// The sign over an exercise scene that shows the chosen letter, vowel, sound
// or word beginning; it rises out of view and comes down again around each
// level change.
#include "platform/core/Component.h"

class LetterSign : public vl::Component {
public:
    static void Describe(vl::Describer<LetterSign>& d);
    enum class State { Down, MovingUp, Up, MovingDown };

    float MoveAnimationDistance = 3.f;
    float MoveAnimationDuration = 0.6f;
    State state = State::Down;

    // Slides out of view (nothing when already up or on its way).
    void MoveUp(bool instant);
    // Slides back into view (nothing when already down or on its way).
    void MoveDown(bool instant);
    void MoveEnded();

private:
    void Move(bool up, bool instant);
    float restY_ = 0.f;
    bool restKnown_ = false;
};
