/*
 * Runs a multiplication gate from opening to closing. Enabling the object blocks the touch areas
 * behind it, lowers the listed sounds and sets a sum; disabling it undoes the first two. Two digit
 * presses make an answer, and a routine then plays a sound and either acts on success or clears
 * the digits for another try. The answering flag locks the pad from the second digit until a wrong
 * answer has been dealt with.
 */
#include "parents/EquationPopup.h"

#include "interaction/SceneManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "services/ContentManager.h"

VL_COMPONENT(EquationPopup)

void EquationPopup::Describe(vl::Describer<EquationPopup>& d) {
    d.field("mSceneToLoad", &EquationPopup::mSceneToLoad);
    d.field("mTarget", &EquationPopup::mTarget);
    d.field("mMessage", &EquationPopup::mMessage);
    d.field("mEquation", &EquationPopup::mEquation);
    d.field("mResult1", &EquationPopup::mResult1);
    d.field("mResult2", &EquationPopup::mResult2);
    d.field("mCollisionFilter", &EquationPopup::mCollisionFilter);
    d.field("mColliderToDeactivate", &EquationPopup::mColliderToDeactivate);
    d.field("mCheck", &EquationPopup::mCheck);
    d.field("mAudioSourcesToMute", &EquationPopup::mAudioSourcesToMute);
    d.message("ButtonClicked", &EquationPopup::ButtonClicked);
    d.message("StopBlink", &EquationPopup::StopBlink);
}

void EquationPopup::OnEnable() {
    // Cleared on every opening, since a right answer closes the popup with the flag still set.
    answering_ = false;
    ActivateCollisions(false);
    Init();
    ChangeVolume(true);
}

void EquationPopup::OnDisable() {
    ActivateCollisions(true);
    ChangeVolume(false);
}

void EquationPopup::Init() {
    mErrorCounter = 0;
    if (mCheck) mCheck->SetActive(false);
    GenerateNewEquation();
}

void EquationPopup::GenerateNewEquation() {
    int a = vl::Random::Int(3, 6);
    // 3 X 3 is left out because 9 has a single digit, and the pad expects two; the smallest
    // product left is 3 X 4 = 12 and none goes above 36.
    int b = a == 3 ? vl::Random::Int(4, 6) : vl::Random::Int(3, 6);
    if (mEquation) mEquation->SetText(std::to_string(a) + " X " + std::to_string(b) + " = ");
    mTotal = a * b;
    CleanResult();
}

void EquationPopup::CleanResult() {
    if (mResult1) mResult1->SetText("");
    if (mResult2) mResult2->SetText("");
    mCounter = 0;
}

void EquationPopup::ButtonClicked(int number) {
    // The answer being shown is checked once.
    if (answering_) return;
    // The first press is the tens digit and only waits for the second, which is the units digit
    // and starts the check.
    if (mCounter == 0) {
        mNumber1 = number;
        if (mResult1) mResult1->SetText(std::to_string(number));
        mCounter = 1;
        return;
    }
    mNumber2 = number;
    if (mResult2) mResult2->SetText(std::to_string(number));
    CheckResult();
}

void EquationPopup::CheckResult() {
    answering_ = true;
    // For 4 X 6 the presses 2 and 4 give 2 * 10 + 4 = 24, which matches the total.
    if (mNumber1 * 10 + mNumber2 == mTotal) StartRoutine(GoodResult(), "GoodResult");
    else StartRoutine(BadResult(), "BadResult");
}

void EquationPopup::ActivateCollisions(bool on) {
    // The filter works the other way round from the listed objects: it is active while they are
    // switched off.
    if (mCollisionFilter) mCollisionFilter->SetActive(!on);
    for (auto& go : mColliderToDeactivate) {
        if (!go) continue;
        for (auto* c : go->GetComponents<vl::Collider>()) c->SetEnabled(on);
        for (auto* c : go->GetComponents<vl::Collider2D>()) c->SetEnabled(on);
        for (auto* w : go->GetComponents<vl::UIWidget>()) w->SetEnabled(on);
    }
}

void EquationPopup::ChangeVolume(bool volumeDown) {
    // Repeated calls must not scale twice: a volume of 1 goes to 0.1 and back to 1, but a second
    // lowering would leave 0.01.
    if (volumeDown == quietened_) return;
    quietened_ = volumeDown;
    for (auto& source : mAudioSourcesToMute)
        if (source) source->volume = volumeDown ? source->volume / kVolumeFactor : source->volume * kVolumeFactor;
}

// Returns the clip's length in seconds so the caller can wait for it to end, or 0 when the clip
// cannot be loaded. The audio source is added on first use and then reused.
float EquationPopup::PlayOwn(const std::string& clip) {
    auto sound = ContentManager::Shared().Load<vl::AudioClip>(clip);
    if (!sound) return 0.f;
    auto* source = GetComponent<vl::AudioSource>();
    if (!source) source = gameObject()->AddComponent<vl::AudioSource>();
    source->clip = sound;
    source->Play();
    return sound->length();
}

// The sum stays the same after a wrong answer; only the digits are cleared. The error count lasts
// until the popup is opened again, so the third miss closes it, and OnDisable then restores sounds
// and touch areas.
vl::Routine EquationPopup::BadResult() {
    co_await vl::Wait(PlayOwn("gen_soft_failure"));
    ++mErrorCounter;
    CleanResult();
    answering_ = false;
    if (mErrorCounter < kTries) co_return;
    vl::Log::Info("EquationPopup :: BadResult :: " + std::to_string(kTries) + " wrong answers, closed");
    gameObject()->SetActive(false);
}

vl::Routine EquationPopup::GoodResult() {
    if (mCheck) {
        mCheck->SetActive(true);
        StartRoutine(StartBlink(), "StartBlink");
    }
    co_await vl::Wait(PlayOwn("gen_soft_success"));
    mBlink = false;
    vl::Log::Info("EquationPopup :: GoodResult");
    // A scene name takes precedence; the message is sent only when no scene is set.
    if (!mSceneToLoad.empty()) {
        SceneManager::Shared().LoadScene(mSceneToLoad, TransitionType::IN_OUT);
    } else if (mTarget && !mMessage.empty()) {
        mTarget->SendMessage(mMessage, {}, vl::SendMessageOptions::RequireReceiver);
    } else {
        vl::Log::Error("EquationPopup :: GoodResult :: no scene and no message target");
    }
    gameObject()->SetActive(false);
}

vl::Routine EquationPopup::StartBlink() {
    if (!mCheck) co_return;
    mBlink = true;
    // The flag is tested once per 0.4 s cycle, so after it is cleared the current blink still
    // finishes and the mark ends up hidden.
    while (mBlink) {
        if (mCheck) mCheck->SetActive(true);
        co_await vl::Wait(0.2f);
        if (mCheck) mCheck->SetActive(false);
        co_await vl::Wait(0.2f);
    }
}
