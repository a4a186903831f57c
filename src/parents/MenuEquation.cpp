/*
 * Draws a multiplication question, collects two typed digits and reacts to the result. Show picks
 * the numbers, stores the callback and opens the popup; EnterAnswer fills the two answer labels in
 * turn, and the second digit leads to Validate, which starts the Success or Error routine. While
 * either routine runs, answering_ keeps further digits out. Success hides the gate before it runs
 * the callback, while Error leaves the question as it is.
 */
#include "parents/MenuEquation.h"

#include "interaction/UIFade.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UILabel.h"

VL_COMPONENT(MenuEquation)

void MenuEquation::Describe(vl::Describer<MenuEquation>& d) {
    d.field("clicketh", &MenuEquation::clicketh);
    d.field("success", &MenuEquation::success);
    d.field("fail", &MenuEquation::fail);
    d.field("majorCollider", &MenuEquation::majorCollider);
    d.field("txtNumber1", &MenuEquation::txtNumber1);
    d.field("txtNumber2", &MenuEquation::txtNumber2);
    d.field("txtAnswer1", &MenuEquation::txtAnswer1);
    d.field("txtAnswer2", &MenuEquation::txtAnswer2);
    d.field("imgSuccess", &MenuEquation::imgSuccess);
    d.field("imgError", &MenuEquation::imgError);
    d.field("popup", &MenuEquation::popup);
    d.field("clickOutZone", &MenuEquation::clickOutZone);
    d.message("EnterAnswer", &MenuEquation::EnterAnswer);
    d.message("Hide", &MenuEquation::Hide);
}

// Show may have run before Start, on an object that was still inactive; closing here would then
// undo it.
void MenuEquation::Start() {
    // Placed closed: nothing blocks the screen until the gate is shown.
    if (isShown) return;
    SetBlocking(false);
    if (popup) popup->transform()->SetLocalScale(vl::Vector3(0, 0, 0));
}

void MenuEquation::SetBlocking(bool on) {
    if (majorCollider) majorCollider->SetEnabled(on);
}

// The audio source is added at the first sound if the object has none, and later calls find it
// again.
void MenuEquation::Play(const std::shared_ptr<vl::AudioClip>& clip) {
    if (!clip) return;
    auto* source = GetComponent<vl::AudioSource>();
    if (!source) source = gameObject()->AddComponent<vl::AudioSource>();
    source->PlayOneShot(clip);
}

void MenuEquation::Show(StatusUpdateSuccess pCallback) {
    // A routine left from the last question would otherwise go on and hide the new one or wipe its
    // digits. A stopped routine never reaches its own reset of answering_, so it is done here.
    StopRoutine("Success");
    StopRoutine("Error");
    answering_ = false;
    SetBlocking(true);
    OnSuccess = std::move(pCallback);
    gameObject()->SetActive(true);
    if (imgSuccess) imgSuccess->SetActive(false);
    if (imgError) imgError->SetActive(false);
    // Draws again until the pair is askable: 2 and 7 fail (product 14), 7 and 8 fail (sum 15), 4
    // and 6 pass and give "24". Products run from 15 to 36, so the answer has two digits, as the
    // typing expects.
    do {
        number1 = vl::Random::Int(1, 9);
        number2 = vl::Random::Int(1, 9);
    } while (!IsAskable(number1, number2));
    answer = std::to_string(number1 * number2);
    cursor = 0;
    if (txtNumber1) txtNumber1->SetText(std::to_string(number1));
    if (txtNumber2) txtNumber2->SetText(std::to_string(number2));
    if (txtAnswer1) txtAnswer1->SetText("");
    if (txtAnswer2) txtAnswer2->SetText("");
    isShown = true;
    if (popup) vl::Tween::ScaleTo(popup.get(), vl::Vector3(1, 1, 1), kPopupTime).Ease(vl::Ease::OutBack);
    if (clickOutZone) clickOutZone->FadeIn();
}

// Touches pass through at once, while the popup still takes kPopupTime to shrink. The object stays
// active.
void MenuEquation::Hide() {
    isShown = false;
    if (popup) vl::Tween::ScaleTo(popup.get(), vl::Vector3(0, 0, 0), kPopupTime).Ease(vl::Ease::InBack);
    if (clickOutZone) clickOutZone->FadeOut();
    SetBlocking(false);
}

void MenuEquation::EnterAnswer(int pNumber) {
    // A digit typed while the answer is being shown would be checked a second
    // time (a second callback) or wiped by the clearing.
    if (!isShown || answering_) return;
    Play(clicketh);
    std::string digit = std::to_string(pNumber);
    if (cursor == 0) {
        if (txtAnswer1) txtAnswer1->SetText(digit);
        cursor = 1;
        return;
    }
    if (txtAnswer2) txtAnswer2->SetText(digit);
    Validate();
}

// Compares text, not numbers, in typing order: for "24", a 2 then a 4 is right, a 4 then a 2 is
// wrong.
void MenuEquation::Validate() {
    std::string typed = (txtAnswer1 ? txtAnswer1->text : "") + (txtAnswer2 ? txtAnswer2->text : "");
    answering_ = true;
    if (typed == answer) StartRoutine(Success(), "Success");
    else StartRoutine(Error(), "Error");
}

// The cursor goes back at once, but digits are refused until both waits end, 0.45 seconds later.
// The numbers and the answer are not touched.
vl::Routine MenuEquation::Error() {
    Play(fail);
    cursor = 0;
    if (imgError) imgError->SetActive(true);
    co_await vl::Wait(0.25f);
    if (txtAnswer1) txtAnswer1->SetText("");
    if (txtAnswer2) txtAnswer2->SetText("");
    if (imgError) imgError->SetActive(false);
    co_await vl::Wait(0.2f);
    answering_ = false;
}

vl::Routine MenuEquation::Success() {
    Play(success);
    // Three flashes of 0.4 seconds: the callback runs about 1.2 seconds after the last digit.
    for (int i = 0; i < 3; ++i) {
        if (imgSuccess) imgSuccess->SetActive(true);
        co_await vl::Wait(0.2f);
        if (imgSuccess) imgSuccess->SetActive(false);
        co_await vl::Wait(0.2f);
    }
    Hide();
    answering_ = false;
    // Kept aside: the callback may show the gate again with another one.
    StatusUpdateSuccess done = OnSuccess;
    if (done) done();
}

void MenuEquation::Update() {
    // Show takes its callback by value, so OnSuccess is copied before Show replaces it, and the
    // new question keeps the same callback.
    if (vl::Input::GetKeyDown(vl::KeyCode::Escape)) Show(OnSuccess);
}
