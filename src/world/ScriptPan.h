#pragma once
// The garden camera follows the finger sideways inside the box of its stops
// (resisting past the edges), and on release glides to the stop nearest to
// where the flick was heading; a tap re-centres it on a stop.
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Ray.h"

class MenuArrowManager;

class ScriptPan : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptPan>& d);

    std::vector<vl::Ref<vl::Transform>> path;
    float kPlaneDistance = 10;
    bool kLockXAxis = false;
    bool kLockYAxis = true;
    vl::Ref<MenuArrowManager> arrowMgr;
    vl::AnimationCurve lerpCurve;
    vl::AnimationCurve sineCurve;
    const vl::AnimationCurve* usedCurve = nullptr;
    float lerpValue = 0;
    float lerpSpeed = 0;
    float slideFriction = 1;
    float slideSmoothness = 0.7f;
    float slideSpeed = 1;
    float dragVelocity = 6;
    float edgeResistance = 0.18f;
    float slideThresold = 1;
    vl::Vector3 boxMin;
    vl::Vector3 boxMax;
    vl::Bounds moveBounds;
    vl::Plane touchPlane;
    vl::Vector3 startDragPos;
    vl::Vector3 startObjectPos;
    vl::Vector3 targetPos;
    vl::Vector3 fromPos;
    bool isSliding = false;
    bool friction = true;
    vl::Vector3 velocity;
    vl::Vector3 averageVelocity;
    vl::Vector3 previousPos;
    std::vector<vl::Vector3> previousPosArray;
    int previousPosCount = 20;
    float distance = 0;
    bool isStarted = false;

    static constexpr float kMaxLerpSpeed = 3.8f;
    static constexpr float kMinLerpSpeed = 0.01f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Release();
    void Drag(const vl::Vector3& point);
    void Glide();
};
