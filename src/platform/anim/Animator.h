#pragma once
// Plays an AnimatorController on its object: parameters (bools, triggers,
// numbers), transitions between states, Play and CrossFade by state name
// ("MoleIn" or the full "Base Layer.MoleIn"), the current state of a layer
// and whether it is in a transition. `speed` scales every state.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace vl {

struct AnimatorStateInfo {
    std::string fullPathName;
    std::string shortName;
    float normalizedTime = 0;
    float length = 0;
    bool IsName(const std::string& name) const { return name == fullPathName || name == shortName; }
};

class Animator : public Component {
public:
    static void Describe(Describer<Animator>& d);

    float speed = 1.f;
    std::shared_ptr<AnimatorController> controller() const { return controller_; }
    void SetController(std::shared_ptr<AnimatorController> c);

    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;

    // Jumps to a state (at a normalised time).
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    // Moves to a state over `duration` seconds (0: at once).
    void CrossFade(const std::string& state, float duration, int layer = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    ~Animator() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Step(float dt);
    static void StepAll(float dt);

private:
    struct LayerState {
        int current = 0;
        float time = 0;
        int next = -1;
        float nextTime = 0;
        float transition = 0;  // seconds into the transition
        float duration = 0;
    };
    bool Holds(const AnimatorCondition& c) const;
    void Consume(const AnimatorTransition& t);
    AnimatorStateInfo Info(int layer, int state, float time) const;
    const AnimatorParameter* Param(const std::string& name) const;
    std::shared_ptr<AnimatorController> controller_;
    std::map<std::string, float> values_;
    std::vector<LayerState> layers_;
};

}  // namespace vl
