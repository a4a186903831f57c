#pragma once
// Moves a target away from where it was by `direction` × curve(distance
// between a reference and an origin), so decor drifts as the view pans.
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"

class ScriptSquareParallax : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptSquareParallax>& d);

    vl::Ref<vl::Transform> origin;
    vl::Ref<vl::Transform> reference;
    vl::Ref<vl::Transform> target;
    vl::Vector3 direction;
    vl::AnimationCurve curve;
    float distance = 0.f;
    vl::Vector3 offset;

    void Awake() override;
    void Update() override;

private:
    vl::Vector3 start_;
};
