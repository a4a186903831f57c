#pragma once
// One node of the word time line: an exercise's character, awake (to do),
// asleep under its shadow (locked) or awake with its check mark (done). Each
// state change runs as its own timed routine, so the time line can let the
// nodes change one after the other.
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/render/DataCodecs.h"

enum class WordProgressState { Locked = 0, Todo = 1, Done = 2 };

VL_ENUM_NAMES(WordProgressState, {"Locked", WordProgressState::Locked}, {"Todo", WordProgressState::Todo},
              {"Done", WordProgressState::Done})

class WordProgressExercise : public vl::Component {
public:
    static void Describe(vl::Describer<WordProgressExercise>& d);
    static const char* StateName(WordProgressState s);

    vl::Ref<vl::Transform> PlayButtonCoords;
    std::string ExerciseId;
    vl::Ref<vl::GameObject> Check;
    vl::Ref<vl::GameObject> Shadow;
    vl::Ref<vl::Animation> CharacterAnimation;
    std::string ActivateCheckAnim = "check_on";
    std::string DeactivateCheckAnim = "check_off";
    std::vector<std::string> CharacterSleepAnimList;
    std::vector<std::string> CharacterStandAnimList;
    WordProgressState state = WordProgressState::Locked;
    bool DEBUG = false;

    // Shadow on, check mark off, locked.
    void Init();
    void ChangeState(WordProgressState p_State, float p_Delay, bool p_OnlyCheckDelayed);
    void PlayAnimList(const std::vector<std::string>& clips, vl::PlayMode mode);
    void OnEnable() override;

private:
    struct Change {
        WordProgressState state;
        float delay;
        bool onlyCheckDelayed;
    };
    // Changes asked while the node was still being activated with its time line.
    std::vector<Change> pending_;
    vl::Routine ChangeStateRoutine(WordProgressState p_State, float p_Delay, bool p_OnlyCheckDelayed);
    void Sleep();
    void Wake(vl::PlayMode mode);
    void PlayOnCheck(const std::string& clip);
    float CheckClipLength(const std::string& clip);
};
