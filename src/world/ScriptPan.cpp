/*
 * Moves this object against the pointer's drag and, after the release, slides it to a stop of
 * path. Update casts the pointer onto touchPlane and picks the phase: a press resets the drag
 * state, a held button runs Drag, a lift runs Release, and Glide runs while isSliding is set.
 * FixedUpdate records the recent motion that Release averages. Start has to come first, because it
 * builds the plane and the box.
 */
#include "world/ScriptPan.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "world/MenuArrowManager.h"

using namespace vl;

void ScriptPan::Describe(Describer<ScriptPan>& d) {
    d.field("path", &ScriptPan::path);
    d.field("kPlaneDistance", &ScriptPan::kPlaneDistance);
    d.field("kLockXAxis", &ScriptPan::kLockXAxis);
    d.field("kLockYAxis", &ScriptPan::kLockYAxis);
    d.field("arrowMgr", &ScriptPan::arrowMgr);
    d.field("lerpCurve", &ScriptPan::lerpCurve);
    d.field("sineCurve", &ScriptPan::sineCurve);
    d.field("slideFriction", &ScriptPan::slideFriction);
    d.field("slideSmoothness", &ScriptPan::slideSmoothness);
    d.field("slideSpeed", &ScriptPan::slideSpeed);
    d.field("dragVelocity", &ScriptPan::dragVelocity);
    d.field("edgeResistance", &ScriptPan::edgeResistance);
    d.field("slideThresold", &ScriptPan::slideThresold);
    d.field("previousPosCount", &ScriptPan::previousPosCount);
}
VL_COMPONENT(ScriptPan)

void ScriptPan::Start() {
    usedCurve = &sineCurve;
    touchPlane = Plane(Vector3(0, 0, 1), -kPlaneDistance);
    previousPosArray.clear();
    // The box always holds the world origin.
    Vector3 lo, hi;
    for (const auto& stop : path) {
        if (!stop) continue;
        Vector3 p = stop->position();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Keeps the box from being flat: with every stop at y = 0 it is still 0.01 high, so points on
    // that line lie inside it.
    const Vector3 margin(0.005f, 0.005f, 0.005f);
    boxMin = lo - margin;
    boxMax = hi + margin;
    moveBounds = Bounds((boxMin + boxMax) / 2, boxMax - boxMin);
    previousPos = transform()->position();
    isStarted = false;
}

void ScriptPan::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    // Scaling the screen position makes the drag point travel further for the same finger movement
    // when slideSpeed grows.
    Ray ray = cam->ScreenPointToRay(Input::mousePosition() * slideSpeed);
    bool hits = touchPlane.Raycast(ray, distance);

    if (Input::GetMouseButtonDown(0)) {
        isStarted = true;
        // A press cancels a running glide and drops the older steps, so Release averages only
        // motion made since this press.
        previousPosArray.clear();
        startObjectPos = transform()->position();
        isSliding = false;
        friction = true;
        if (hits) startDragPos = ray.GetPoint(distance);
    }
    if (!isStarted) return;
    if (Input::GetMouseButtonUp(0)) Release();
    else if (Input::GetMouseButton(0) && hits) Drag(ray.GetPoint(distance));
    // Release may have set isSliding just above, in which case the glide takes its first step in
    // the same frame.
    if (isSliding) Glide();
}

void ScriptPan::Release() {
    if (previousPosArray.empty()) {
        // No physics step since the press: no motion to follow.
        return;
    }
    Vector3 sum;
    for (const Vector3& v : previousPosArray) sum += v;
    averageVelocity = sum / static_cast<float>(previousPosArray.size());

    Vector3 here = transform()->position();
    // Aims ahead of the present position: at x = 2 with an average of 0.1 per step and
    // dragVelocity 6 the aim is 2.6, so a stop at 3 beats one at 2.
    Vector3 ahead = here + averageVelocity * dragVelocity;
    const Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& stop : path) {
        if (!stop) continue;
        float d = Vector3::Distance(ahead, stop->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = stop.get();
        }
    }
    usedCurve = averageVelocity.magnitude() > slideThresold ? &lerpCurve : &sineCurve;
    if (!best) return;
    targetPos = best->position();
    fromPos = here;
    lerpValue = 0;
    // A near stop is reached faster: 10 units away gives a speed of 0.5, 2 units 2.5, and 1 unit
    // would give 5 but is capped at 3.8.
    float toStop = Vector3::Distance(here, targetPos);
    // A camera already on its stop glides at the fastest pace (5 / 0 has no value).
    lerpSpeed = toStop > 0 ? std::clamp(5.f / toStop, kMinLerpSpeed, kMaxLerpSpeed) : kMaxLerpSpeed;
    isSliding = true;
}

void ScriptPan::Drag(const Vector3& point) {
    // A locked axis keeps its coordinate from the press, so it adds nothing to the offset.
    Vector3 d(kLockXAxis ? startDragPos.x : point.x, kLockYAxis ? startDragPos.y : point.y, point.z);
    // Movement up to slideFriction is ignored until the first real drag step; friction is then
    // cleared, and small moves count until the next press.
    if (friction && Vector3::Distance(startDragPos, d) <= slideFriction) return;
    Vector3 current = transform()->position();
    Vector3 wanted = startObjectPos - (d - startDragPos);
    // Covers only part of the way each frame: with slideSmoothness 0.7, going from 0 to a steady 1
    // gives 0.3, then 0.51.
    Vector3 next = wanted * (1 - slideSmoothness) + current * slideSmoothness;
    if (!moveBounds.Contains(next)) {
        Vector3 clamped(std::clamp(next.x, boxMin.x, boxMax.x), std::clamp(next.y, boxMin.y, boxMax.y),
                        std::clamp(next.z, boxMin.z, boxMax.z));
        // Only a share of the overshoot is kept: 0.5 past the edge becomes 0.09 with
        // edgeResistance 0.18.
        next = next * edgeResistance + clamped * (1 - edgeResistance);
    }
    transform()->SetPosition(next);
    friction = false;
}

void ScriptPan::Glide() {
    const AnimationCurve& curve = usedCurve ? *usedCurve : sineCurve;
    float end = curve.lastTime();
    // lerpValue is a time on the curve, not a fraction. Once past the last key it is set back to
    // it, so the final step lands on the curve's end value.
    if (lerpValue > end) {
        isSliding = false;
        lerpValue = end;
    }
    float t = std::clamp(curve.Evaluate(lerpValue), 0.f, 1.f);
    transform()->SetPosition(fromPos + (targetPos - fromPos) * t);
    lerpValue += Time::deltaTime * lerpSpeed;
}

void ScriptPan::FixedUpdate() {
    Vector3 here = transform()->position();
    velocity = here - previousPos;
    previousPos = here;
    // Making room before the push keeps at most previousPosCount steps; a count of 0 or less still
    // leaves the newest one.
    while (!previousPosArray.empty() && static_cast<int>(previousPosArray.size()) >= previousPosCount)
        previousPosArray.erase(previousPosArray.begin());
    previousPosArray.push_back(velocity);
    if (arrowMgr) arrowMgr->RefreshArrows(true);
}
