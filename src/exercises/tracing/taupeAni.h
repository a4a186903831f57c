#pragma once
// The mole the child drags along a letter's track in stages 1 and 2. It must
// keep a track point in its catch box, leaves a trail of segments and
// circles, dives through "hole" points and ends the stroke on "Finish" once
// more than 90 % of the loaded points have been touched. It reports to the
// letter game through DrawLetterController::numberOK and ::wrongAnswer.
#include <memory>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vl {
class Animator;
class AudioClip;
class Material;
class ParticleSystem;
class Renderer;
class Template;
}  // namespace vl

class taupeAni : public vl::Component {
public:
    static void Describe(vl::Describer<taupeAni>& d);

    vl::Ref<vl::Animator> anim;
    std::shared_ptr<vl::Template> Circle;
    vl::Ref<vl::Transform> CirclePos;
    std::shared_ptr<vl::Template> LineRendererObj;
    vl::Ref<vl::Transform> ObjectsHolder;
    vl::Ref<vl::Renderer> turnLightOn;
    std::vector<std::shared_ptr<vl::AudioClip>> AudioFX;

    bool taupeClicked = false;
    vl::Vector3 CurrentPoint;
    vl::Ref<vl::GameObject> LineRendererHolder;
    vl::Ref<vl::GameObject> oldLineRendererHolder;
    vl::Ref<vl::GameObject> CircleHolder;
    vl::Vector3 LastPosition;
    vl::Quaternion LastRotation;
    vl::Bounds theBounds;
    std::vector<vl::Vector3> tracks;
    std::vector<vl::Ref<vl::GameObject>> trackObjects;
    std::vector<vl::Ref<vl::GameObject>> touchedGameAreas;
    bool isOnTrack = true;
    int currentStatus = 1;
    bool stopAll = false;
    vl::Ref<vl::Transform> appearBack;
    vl::Ref<vl::ParticleSystem> dust;

    // The end of a stroke waits for the dive at most this long before it reports.
    static constexpr float kMaxDiveWait = 3.f;

    void Start() override;
    void Update() override;

    void LoadTracks();
    void createHolders();
    void LeaveCircle();
    void FindClosest();
    void isOnTrackFunc();
    float GetCurrentPctGameArea() const;
    vl::Routine StopAllFunc();
    void UndoPosition();
    vl::Routine holeFunc();
    void finished();
    vl::Routine finishNumber();
    vl::Routine PlayOneShot(std::string paramName);
    void CleanScreen();
    // The rotation for a pointer move: whole steps of 22.5 degrees, cut towards zero.
    static float AngleFor(float horizontal, float vertical);

private:
    vl::Vector2 Scale() const;
    vl::Ref<vl::GameObject> usedHole_;
    void SetLight(bool on);
};
