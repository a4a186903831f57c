#pragma once
// Tweens: an object's position (world or local; x, y or z alone; to or
// by), scale, rotation (to, or by whole turns), alpha (of its renderers and
// widgets, children included), a value handed to a method each update, a
// move along a smooth path through points, and punches (a damped shake).
//
//   Tween::MoveTo(go, p, 0.5f).Ease(Ease::InOutCubic).OnComplete("Snap", zone);
//
// Unless told otherwise a tween lasts 1 s with ease-out exponential. It
// begins after its delay, taking its start from the object then; a new
// tween on the same property of an object replaces the running one
// (without its completion). It ends exactly at its target on the first
// frame at or after its time and then sends its completion once. A tween
// whose object is destroyed stops silently. A time of 0 applies at the
// next tween step (the current frame's when started from an update or a routine).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Easing.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace vl {

class GameObject;
struct TweenState;

enum class TweenLoop { None, Loop, PingPong };
enum class TweenProperty { Position, Scale, Rotation, Alpha, Value, PunchPosition, PunchScale, PunchRotation };

class Tween {
public:
    static constexpr float kDefaultTime = 1.f;

    static Tween MoveTo(GameObject* go, const Vector3& position, float time = kDefaultTime);
    static Tween MoveX(GameObject* go, float x, float time = kDefaultTime);
    static Tween MoveY(GameObject* go, float y, float time = kDefaultTime);
    static Tween MoveZ(GameObject* go, float z, float time = kDefaultTime);
    // Relative to where the object is when the tween begins.
    static Tween MoveBy(GameObject* go, const Vector3& delta, float time = kDefaultTime);
    // Through the points along a smooth curve (local points with Local()).
    static Tween MoveOnPath(GameObject* go, std::vector<Vector3> points, float time = kDefaultTime);
    static Tween ScaleTo(GameObject* go, const Vector3& scale, float time = kDefaultTime);
    static Tween RotateTo(GameObject* go, const Vector3& euler, float time = kDefaultTime);
    // `turns` per axis: 1 is 360 degrees.
    static Tween RotateBy(GameObject* go, const Vector3& turns, float time = kDefaultTime);
    static Tween FadeTo(GameObject* go, float alpha, float time = kDefaultTime);
    // A value from `from` to `to`, handed to OnUpdate each step; `go` owns it.
    static Tween ValueTo(GameObject* go, float from, float to, float time = kDefaultTime);
    static Tween PunchPosition(GameObject* go, const Vector3& amount, float time = kDefaultTime);
    static Tween PunchScale(GameObject* go, const Vector3& amount, float time = kDefaultTime);
    static Tween PunchRotation(GameObject* go, const Vector3& amount, float time = kDefaultTime);

    Tween& Ease(vl::Ease e);
    Tween& Ease(const std::string& name);
    Tween& Delay(float seconds);
    Tween& Time(float seconds);
    // Local position, rotation or path points (the default is world).
    Tween& Local(bool local = true);
    Tween& Name(const std::string& name);
    Tween& Loop(TweenLoop loop);
    // A path tween first joins the path from the object's position.
    Tween& MoveToPath(bool join = true);
    // Completion: a method sent to `target` (the tweened object when null), no receiver required.
    Tween& OnComplete(const std::string& method, GameObject* target = nullptr, const Value& arg = {});
    Tween& OnComplete(std::function<void()> fn);
    // Each step of a value tween: a method given the value (sent to `target`, or the tween's object).
    Tween& OnUpdate(const std::string& method, GameObject* target = nullptr);
    Tween& OnUpdate(std::function<void(float)> fn);

    bool running() const;
    void Stop();

    // Stops every tween of an object; with `complete` each jumps to its end and sends its completion.
    static void Stop(GameObject* go, bool complete = false);
    static void Stop(GameObject* go, TweenProperty property);
    static void StopByName(const std::string& name);
    static void StopByName(GameObject* go, const std::string& name);
    static void StopAll();
    static int Count(GameObject* go = nullptr);
    static bool IsTweening(GameObject* go) { return Count(go) > 0; }

    // The frame's step (the engine's tween system calls it).
    static void StepAll();
    // Whether any tween is running or waiting for its start.
    static bool AnyRunning();

    explicit Tween(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

private:
    static Tween Make(GameObject* go, TweenProperty p, float time, const Vector3& to = {});
    static Tween MoveAxis(GameObject* go, int axis, float value, float time);
    std::shared_ptr<TweenState> s_;
};

}  // namespace vl
