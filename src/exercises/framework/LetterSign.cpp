#include "exercises/framework/LetterSign.h"

#include "interaction/ScriptHandleWordData.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

VL_COMPONENT(LetterSign)

void LetterSign::Describe(vl::Describer<LetterSign>& d) {
    d.field("MoveAnimationDuration", &LetterSign::MoveAnimationDuration);
    d.field("MoveAnimationDistance", &LetterSign::MoveAnimationDistance);
    d.field("startDown", &LetterSign::startDown);
    d.field("textMesh", &LetterSign::textMesh);
    d.message("onMoveUpComplete", &LetterSign::onMoveUpComplete);
    d.message("onMoveDownComplete", &LetterSign::onMoveDownComplete);
}

void LetterSign::Start() {
    if (!startDown) MoveUp(true);
}

void LetterSign::SetText(const std::string& displayedText, const std::string* soundText) {
    if (!textMesh) {
        if (DEBUG) vl::Log::Error("LetterSign :: SetText called on a null TextMesh");
        return;
    }
    textMesh->gameObject()->SetActive(!displayedText.empty());
    textMesh->text = displayedText;
    if (auto* holder = GetComponent<ScriptHandleWordData>())
        holder->SetWordData(std::make_shared<WordData>(soundText ? *soundText : displayedText, std::nullopt), false);
}

void LetterSign::MoveUp(bool instant) {
    if (DEBUG) vl::Log::Info("MoveUp");
    if (state == State::Up || state == State::MovingUp) return;
    Move(true, instant);
}

void LetterSign::MoveDown(bool instant) {
    if (DEBUG) vl::Log::Info("MoveDown");
    if (state == State::Down || state == State::MovingDown) return;
    Move(false, instant);
}

void LetterSign::Move(bool up, bool instant) {
    vl::Transform* t = transform();
    // The sign starts in view: that height is where it comes back down to,
    // so moves asked for in a row never carry it further than one distance.
    if (!restKnown_) {
        restY_ = t->localPosition().y;
        restKnown_ = true;
    }
    float target = up ? restY_ + MoveAnimationDistance : restY_;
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
        .OnComplete(up ? "onMoveUpComplete" : "onMoveDownComplete", gameObject());
}

void LetterSign::onMoveUpComplete() {
    if (state == State::MovingUp) state = State::Up;
}

void LetterSign::onMoveDownComplete() {
    if (state == State::MovingDown) state = State::Down;
}
