/*
 * Shows one exercise node as locked, to do or done, by its character's clips, its shadow and its
 * check mark. ChangeState starts a routine at once, or queues the change while the node is
 * inactive in the hierarchy, and OnEnable starts the queued ones in the order they came. The
 * routine writes `state` only at its end, so another one begun during its wait still sees the
 * earlier state.
 */
#include "wordbank/WordProgressExercise.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

VL_COMPONENT(WordProgressExercise)

void WordProgressExercise::Describe(vl::Describer<WordProgressExercise>& d) {
    d.field("PlayButtonCoords", &WordProgressExercise::PlayButtonCoords);
    d.field("ExerciseId", &WordProgressExercise::ExerciseId);
    d.field("Check", &WordProgressExercise::Check);
    d.field("Shadow", &WordProgressExercise::Shadow);
    d.field("CharacterAnimation", &WordProgressExercise::CharacterAnimation);
    d.field("ActivateCheckAnim", &WordProgressExercise::ActivateCheckAnim);
    d.field("DeactivateCheckAnim", &WordProgressExercise::DeactivateCheckAnim);
    d.field("CharacterSleepAnimList", &WordProgressExercise::CharacterSleepAnimList);
    d.field("CharacterStandAnimList", &WordProgressExercise::CharacterStandAnimList);
    d.field("state", &WordProgressExercise::state);
    d.field("DEBUG", &WordProgressExercise::DEBUG);
}

const char* WordProgressExercise::StateName(WordProgressState s) {
    switch (s) {
        case WordProgressState::Locked: return "Locked";
        case WordProgressState::Todo: return "Todo";
        case WordProgressState::Done: return "Done";
    }
    return "Locked";
}

namespace {
void Show(const vl::Ref<vl::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void WordProgressExercise::Init() {
    // Changes queued by an earlier showing must not start when the node is next enabled.
    pending_.clear();
    Show(Shadow, true);
    Show(Check, false);
    state = WordProgressState::Locked;
}

void WordProgressExercise::PlayAnimList(const std::vector<std::string>& clips, vl::PlayMode mode) {
    if (!CharacterAnimation) return;
    for (const std::string& clip : clips)
        if (!clip.empty()) CharacterAnimation->Play(clip, mode);
}

void WordProgressExercise::Sleep() {
    Show(Shadow, true);
    PlayAnimList(CharacterSleepAnimList, vl::PlayMode::StopSameLayer);
}

void WordProgressExercise::Wake(vl::PlayMode mode) {
    Show(Shadow, false);
    PlayAnimList(CharacterStandAnimList, mode);
}

void WordProgressExercise::PlayOnCheck(const std::string& clip) {
    if (!Check) return;
    if (auto* clips = Check->GetComponent<vl::Animation>()) clips->Play(clip);
}

// Gives 0 when the check mark, its animation or the clip is missing, which lets the caller skip
// its wait.
float WordProgressExercise::CheckClipLength(const std::string& clip) {
    auto* clips = Check ? Check->GetComponent<vl::Animation>() : nullptr;
    vl::AnimationState* s = clips ? clips->GetState(clip) : nullptr;
    return s ? s->length() : 0.f;
}

void WordProgressExercise::ChangeState(WordProgressState p_State, float p_Delay, bool p_OnlyCheckDelayed) {
    if (DEBUG) vl::Log::Info(std::string("WordProgressExercise :: ChangeState ") + StateName(p_State));
    // The time line shows its nodes while it is itself being activated, before
    // the nodes are: their routines start as soon as they are.
    if (!gameObject()->activeInHierarchy()) {
        pending_.push_back({p_State, p_Delay, p_OnlyCheckDelayed});
        return;
    }
    StartRoutine(ChangeStateRoutine(p_State, p_Delay, p_OnlyCheckDelayed));
}

void WordProgressExercise::OnEnable() {
    std::vector<Change> changes;
    // The queue is emptied before any routine starts, so each change runs once and a later
    // enabling doesn't repeat it.
    changes.swap(pending_);
    for (const Change& c : changes) StartRoutine(ChangeStateRoutine(c.state, c.delay, c.onlyCheckDelayed));
}

// p_OnlyCheckDelayed decides which side of the wait the character changes on. For Done with a
// delay of 1.0, true wakes it at once and shows the check a second later; false does both after
// the second.
vl::Routine WordProgressExercise::ChangeStateRoutine(WordProgressState p_State, float p_Delay, bool p_OnlyCheckDelayed) {
    switch (p_State) {
        case WordProgressState::Done:
            if (p_OnlyCheckDelayed) Wake(vl::PlayMode::StopAll);
            if (p_Delay > 0) co_await vl::Wait(p_Delay);
            if (!p_OnlyCheckDelayed) Wake(vl::PlayMode::StopAll);
            Show(Check, true);
            PlayOnCheck(ActivateCheckAnim);
            break;
        case WordProgressState::Todo:
            if (p_OnlyCheckDelayed) Wake(vl::PlayMode::StopSameLayer);
            if (p_Delay > 0) co_await vl::Wait(p_Delay);
            if (!p_OnlyCheckDelayed) Wake(vl::PlayMode::StopSameLayer);
            Show(Check, false);
            break;
        case WordProgressState::Locked:
            // Only a node that was Done has a check mark to take away, so only this branch plays
            // the removal clip.
            if (state == WordProgressState::Done) {
                if (p_OnlyCheckDelayed) Sleep();
                if (p_Delay > 0) co_await vl::Wait(p_Delay);
                if (!p_OnlyCheckDelayed) Sleep();
                PlayOnCheck(DeactivateCheckAnim);
                float length = CheckClipLength(DeactivateCheckAnim);
                // The check mark must stay active until its clip has run; hidden sooner, it would
                // vanish without the animation.
                if (length > 0) co_await vl::Wait(length);
                Show(Check, false);
            } else {
                // Here nothing waits, so p_Delay has no effect: the node becomes Locked at once.
                if (p_OnlyCheckDelayed) Sleep();
                Show(Check, false);
            }
            break;
    }
    state = p_State;
}
