/*
 * Slides the sign between its resting height and a point MoveAnimationDistance away. MoveUp and
 * MoveDown drop requests already met or under way and leave the rest to Move, which sets a moving
 * state; MoveEnded, sent by the tween, turns that into the settled one.
 */
#include "exercises/framework/LetterSign.h"

#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

VL_COMPONENT(LetterSign)

void LetterSign::Describe(vl::Describer<LetterSign>& d) {
    d.field("MoveAnimationDistance", &LetterSign::MoveAnimationDistance);
    d.field("MoveAnimationDuration", &LetterSign::MoveAnimationDuration);
    d.message("MoveEnded", &LetterSign::MoveEnded);
}

void LetterSign::MoveUp(bool instant) {
    if (state == State::Up || state == State::MovingUp) return;
    Move(true, instant);
}

void LetterSign::MoveDown(bool instant) {
    if (state == State::Down || state == State::MovingDown) return;
    Move(false, instant);
}

void LetterSign::Move(bool up, bool instant) {
    vl::Transform* t = transform();
    // The sign starts in view: that height is where it comes back down to.
    if (!restKnown_) {
        restY_ = t->localPosition().y;
        restKnown_ = true;
    }
    // Both targets come from the resting height, not the current one, so a move reversed halfway
    // adds no drift: resting at 5 with a distance of 3, up is 8 and down is 5.
    float target = up ? restY_ + MoveAnimationDistance : restY_;
    // A slide still running is stopped first, or it would go on pulling towards the opposite
    // height.
    vl::Tween::Stop(gameObject(), vl::TweenProperty::Position);
    if (instant) {
        vl::Vector3 p = t->localPosition();
        t->SetLocalPosition(vl::Vector3(p.x, target, p.z));
        state = up ? State::Up : State::Down;
        return;
    }
    state = up ? State::MovingUp : State::MovingDown;
    vl::Tween::MoveY(gameObject(), target, MoveAnimationDuration)
        .Local()
        .Ease(vl::Ease::InOutCubic)
        .OnComplete("MoveEnded", gameObject());
}

void LetterSign::MoveEnded() {
    if (state == State::MovingUp) state = State::Up;
    else if (state == State::MovingDown) state = State::Down;
}
