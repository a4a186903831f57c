/*
 * Keeps the first chosen vowel and carries the bird and camera from one level to the next.
 * NextLevelWithMoveAnimation raises the sign, starts both tweens, waits for the bird's travel time
 * and then asks for the next level. The tweens report back through the two stop messages, which
 * put the bird back into its standing clip and lower the sign. The flying_ flag spans the wait, so
 * two flights cannot overlap.
 */
#include "exercises/ex3/Exercise3Manager.h"

#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordText.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ClipSampler.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

VL_COMPONENT(Exercise3Manager)

void Exercise3Manager::Describe(vl::Describer<Exercise3Manager>& d) {
    d.base<GameManager>();
    d.field("Sign", &Exercise3Manager::Sign);
    d.field("m_Camera", &Exercise3Manager::m_Camera);
    d.field("m_Character", &Exercise3Manager::m_Character);
    d.field("m_CharacterMoveSpeedBetweenLevel", &Exercise3Manager::m_CharacterMoveSpeedBetweenLevel);
    d.field("m_CameraMoveSpeedBetweenLevel", &Exercise3Manager::m_CameraMoveSpeedBetweenLevel);
    d.field("m_XMoveBetweenLevels", &Exercise3Manager::m_XMoveBetweenLevels);
    d.field("animationStand", &Exercise3Manager::animationStand);
    d.field("animationFly", &Exercise3Manager::animationFly);
    d.field("animationTalk", &Exercise3Manager::animationTalk);
    d.message("NextLevelWithMoveAnimation", &Exercise3Manager::NextLevelWithMoveAnimation);
    // The tweens call these two by their text names, so a rename has to be made in both places.
    d.message("onCharacterStopAnimation", &Exercise3Manager::onCharacterStopAnimation);
    d.message("onCameraStopAnimation", &Exercise3Manager::onCameraStopAnimation);
}

bool Exercise3Manager::SetSelectedVowel(const std::string& p_Vowel) {
    if (!selection.empty()) {
        vl::Log::Info("Exercise3Manager :: SetSelectedVowel :: " + selection[0] + " is chosen already, " + p_Vowel +
                      " ignored");
        return false;
    }
    // The choice stands even if there is no current child or no sign; those cases are logged and
    // true is still returned.
    selection.push_back(p_Vowel);
    if (KidState* state = CurrentKidAccess::State()) state->exercise3State.AddPlayedWith(p_Vowel);
    else vl::Log::Warning("Exercise3Manager :: SetSelectedVowel :: no current child, " + p_Vowel + " not recorded");
    // For the vowel "a" the sign's text is "A a".
    if (Sign) Sign->SetText(WordText::Upper(p_Vowel) + " " + p_Vowel, p_Vowel);
    else vl::Log::Error("Exercise3Manager :: SetSelectedVowel :: no sign");
    return true;
}

void Exercise3Manager::StopAndSample(const std::string& a, const std::string& b) {
    if (!m_Character) return;
    auto* anim = m_Character->GetComponentInChildren<vl::Animation>(true);
    if (!anim) return;
    std::vector<vl::ClipSample> samples;
    // Both clips are stopped before either is sampled. A name without a state or clip is skipped.
    for (const std::string* name : {&a, &b}) {
        anim->Stop(*name);
        if (vl::AnimationState* s = anim->GetState(*name); s && s->clip) samples.push_back({s->clip.get(), 0.f, 1.f, s->layer});
    }
    for (const auto& s : samples) vl::ClipSampler::Apply(anim->gameObject(), {s});
}

vl::Routine Exercise3Manager::NextLevelWithMoveAnimation() {
    if (flying_) co_return;
    // The size is cast before subtracting, so an empty list gives -1 instead of wrapping round.
    // With three levels, index 2 is the last.
    if (index >= static_cast<int>(levels.size()) - 1) {
        NextLevel(nullptr);
        co_return;
    }
    flying_ = true;
    if (Sign) Sign->MoveUp(false);
    if (m_Character) {
        // The standing and talking clips are stopped first so that they do not play on under the
        // flight.
        StopAndSample(animationStand, animationTalk);
        if (auto* anim = m_Character->GetComponentInChildren<vl::Animation>(true)) anim->Play(animationFly);
        float x = m_Character->transform()->position().x + m_XMoveBetweenLevels;
        vl::Tween::MoveX(m_Character.get(), x, m_CharacterMoveSpeedBetweenLevel)
            .Ease(vl::Ease::InOutCubic)
            .OnComplete("onCharacterStopAnimation", gameObject());
    }
    if (m_Camera) {
        // The camera gets the same shift as the bird, so their distance is unchanged once both
        // arrive.
        float x = m_Camera->transform()->position().x + m_XMoveBetweenLevels;
        vl::Tween::MoveX(m_Camera.get(), x, m_CameraMoveSpeedBetweenLevel)
            .Ease(vl::Ease::InOutCubic)
            .OnComplete("onCameraStopAnimation", gameObject());
    }
    // Only the bird's time is waited for, 1.5 by default against the camera's 3, so the next level
    // does not wait for the camera or the sign.
    co_await vl::Wait(m_CharacterMoveSpeedBetweenLevel);
    // Cleared before NextLevel, so a new flight is possible as soon as the level changes.
    flying_ = false;
    NextLevel(nullptr);
}

void Exercise3Manager::onCharacterStopAnimation() {
    StopAndSample(animationFly, animationTalk);
    if (!m_Character) return;
    if (auto* anim = m_Character->GetComponentInChildren<vl::Animation>(true)) anim->Play(animationStand);
}

void Exercise3Manager::onCameraStopAnimation() {
    if (Sign) Sign->MoveDown(false);
}
