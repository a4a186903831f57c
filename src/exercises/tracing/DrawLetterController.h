#pragma once
// One letter of the tracing scene in three stages: the capital traced with
// the mole, the small letter traced, then the capital and the small letter
// found among four cells. The host mole speaks the instructions and a
// conclusion around each stage; each stage sends an end-of-level event; the
// third saves the letter as completed and returns to the garden.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vl {
class AudioClip;
class AudioSource;
class Camera;
}  // namespace vl
class ScriptAnimCharacter;
class DrawLetterGameControl;
class ExerciseController;

class DrawLetterController : public vl::Component {
public:
    static void Describe(vl::Describer<DrawLetterController>& d);

    std::string stage;
    int stageCount = 1;
    int lastStep = 0;
    int introAnimation = 0;
    bool isStarted = false;
    bool lockAll = false;
    vl::Ref<vl::GameObject> block;
    vl::Ref<vl::Transform> NumbersHolder;
    vl::Ref<vl::GameObject> numberNow;
    vl::Ref<vl::Transform> numAlpha;
    vl::Ref<vl::Transform> numTrace;
    vl::Ref<vl::Transform> MatchLetters;
    vl::Ref<vl::Camera> thisCamera;
    vl::Ref<vl::AudioSource> Music;
    vl::Ref<vl::GameObject> character;
    vl::Ref<ScriptAnimCharacter> CharacterControl;
    std::shared_ptr<vl::AudioClip> AdviceTalkSound;
    vl::Ref<DrawLetterGameControl> drawLetterGameControl;
    vl::Ref<ExerciseController> LevelController;
    vl::Ref<vl::GameObject> screenButton;
    vl::RoutineHandle startRoutine;
    std::string startTime;

    // Mailboxes from the mole: a stroke is finished; the mole left the track.
    static inline bool numberOK = false;
    static inline bool wrongAnswer = false;

    void Update() override;

    void StartNow();
    void MsgPlayInstruction();
    void CheckLetter(vl::GameObject* cell);
    void BackToLetterChoose();
    void PlaySound(const std::string& name);

    void ResetNumber();
    void StartGame();
    void MixWordsForLevel3();
    // The letters of the four stage-3 cells for a letter, before they are placed.
    static std::vector<std::string> CellLetters(const std::string& letter);

    vl::Routine Intro();
    vl::Routine IntroNumber();
    vl::Routine PlayInstructions();
    vl::Routine SayNumber();
    vl::Routine LastCall();
    vl::Routine Complete();
    vl::Routine WrongAnimation();
    vl::Routine GoBack();

private:
    void StageControl();
    void SendEndOfLevel();
    void SetHostCollider(bool on);
    vl::AudioSource* HostAudio() const;
    std::string Lower() const;
    std::string Upper() const;
    vl::RoutineHandle introRoutine_;
};
