#pragma once
// A gate placed in a scene: "a X b = " answered on a pad of digit buttons.
// While open it quietens the listed sounds and switches off the listed touch
// areas; a right answer loads a scene or sends a message, the third wrong one
// closes it.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vl {
class AudioSource;
class UILabel;
}  // namespace vl

class EquationPopup : public vl::Component {
public:
    static void Describe(vl::Describer<EquationPopup>& d);
    static constexpr int kTries = 3;
    static constexpr float kVolumeFactor = 10.f;

    std::string mSceneToLoad;
    vl::Ref<vl::GameObject> mTarget;
    std::string mMessage;
    vl::Ref<vl::UILabel> mEquation;
    vl::Ref<vl::UILabel> mResult1;
    vl::Ref<vl::UILabel> mResult2;
    vl::Ref<vl::GameObject> mCollisionFilter;
    std::vector<vl::Ref<vl::GameObject>> mColliderToDeactivate;
    vl::Ref<vl::GameObject> mCheck;
    std::vector<vl::Ref<vl::AudioSource>> mAudioSourcesToMute;

    int mTotal = 0;
    int mErrorCounter = 0;
    int mCounter = 0;
    int mNumber1 = 0;
    int mNumber2 = 0;
    bool mBlink = false;

    void OnEnable() override;
    void OnDisable() override;
    void ButtonClicked(int number);
    void StopBlink() { mBlink = false; }

    void Init();
    void GenerateNewEquation();
    void CleanResult();
    void CheckResult();
    void ActivateCollisions(bool on);
    void ChangeVolume(bool volumeDown);

private:
    vl::Routine GoodResult();
    vl::Routine BadResult();
    vl::Routine StartBlink();
    float PlayOwn(const std::string& clip);
    bool answering_ = false;
    // Volumes are lowered once per opening and given back once.
    bool quietened_ = false;
};
