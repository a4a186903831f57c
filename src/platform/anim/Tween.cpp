/*
 * Runs timed changes of position, rotation, scale, alpha and plain values on game objects. A
 * factory call makes a shared TweenState and puts it in one global list; the chained setters then
 * edit that state through the Tween handle. StepAll advances each listed tween: Begin captures
 * starting values once the delay is over, Apply writes the value for the current time, and
 * Complete fires the callbacks. Stopping mostly just sets the done flag, and StepAll removes
 * finished entries after its loop.
 */
#include "platform/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace vl {

// Access to the alpha of one component, so a fade can treat widgets, sprites, texts, lines and
// meshes alike. Begin fills in from, which lets each component fade from its own alpha.
struct AlphaTarget {
    std::function<float()> get;
    std::function<void(float)> set;
    float from = 1;
};

// Shared by the list and the Tween handles, so a handle can still be asked about a tween that has
// left the list.
struct TweenState {
    Ref<GameObject> target;
    TweenProperty property = TweenProperty::Position;
    bool axes[3] = {true, true, true};
    bool relative = false;
    bool local = false;
    bool joinPath = false;
    vl::Ease ease = Easing::kDefault;
    TweenLoop loop = TweenLoop::None;
    double created = 0;
    float delay = 0;
    float time = Tween::kDefaultTime;
    std::string name;
    // Its meaning depends on the property: a goal, an offset for relative moves, whole turns for
    // relative rotations, the swing of a punch, or an alpha held in x.
    Vector3 to;
    Vector3 from;
    Quaternion fromRot, toRot;
    float valueFrom = 0, valueTo = 0;
    std::vector<Vector3> path;
    // The path actually followed, built by Begin from path, with the starting position in front
    // when joinPath is set.
    std::vector<Vector3> usedPath;
    std::vector<AlphaTarget> alphas;
    bool begun = false;
    bool done = false;
    std::string completeMethod;
    Ref<GameObject> completeTarget;
    // Tells "no target was given" from "the given target is gone". The first falls back to the
    // tween's own object; the second sends nothing.
    bool hasCompleteTarget = false;
    Value completeArg;
    std::function<void()> completeFn;
    std::string updateMethod;
    Ref<GameObject> updateTarget;
    bool hasUpdateTarget = false;
    std::function<void(float)> updateFn;
};

namespace {

// The list is allocated once and never freed, so it stays usable even while other static objects
// are being destroyed at exit.
std::vector<std::shared_ptr<TweenState>>& List() {
    static auto* l = new std::vector<std::shared_ptr<TweenState>>();
    return *l;
}

// A damped shake: 0 at both ends.
float Punch(float amplitude, float t) {
    // The formula is not quite zero at t = 1, so both ends are pinned to make the object return
    // exactly to its start.
    if (t <= 0 || t >= 1) return 0;
    const float period = 0.3f;
    return amplitude * std::pow(2.f, -10 * t) * std::sin(t * 2 * kPi / period);
}

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend, which keeps
// neighbouring segments smooth where they meet.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

// The point of a path through every point, each segment taking an equal share of the time.
Vector3 PathPoint(const std::vector<Vector3>& pts, float t) {
    if (pts.empty()) return {};
    if (pts.size() == 1) return pts[0];
    int segs = static_cast<int>(pts.size()) - 1;
    float u = Mathf::Clamp01(t) * segs;
    // The cap lets t = 1 fall at the end of the last segment instead of past it. For four points,
    // t = 0.5 gives u = 1.5, which is half way along the second segment.
    int i = std::min(static_cast<int>(std::floor(u)), segs - 1);
    float f = u - i;
    const Vector3& p1 = pts[i];
    const Vector3& p2 = pts[i + 1];
    // The end segments lack an outer neighbour, so one is made by mirroring the inner point across
    // the end point.
    Vector3 p0 = i > 0 ? pts[i - 1] : p1 * 2 - p2;
    Vector3 p3 = i + 2 < static_cast<int>(pts.size()) ? pts[i + 2] : p2 * 2 - p1;
    return CatmullRom(p0, p1, p2, p3, f);
}

// Decides whether a starting tween replaces a running one. Moves clash only when they share an
// axis, so an x move and a y move can run together. Value tweens never clash, and a punch does not
// clash with a plain tween because their properties differ.
bool Overlaps(const TweenState& a, const TweenState& b) {
    if (a.property != b.property || a.property == TweenProperty::Value) return false;
    if (a.property != TweenProperty::Position) return true;
    for (int i = 0; i < 3; ++i)
        if (a.axes[i] && b.axes[i]) return true;
    return false;
}

// Gathers alpha access for the object and, recursively, its children. The lambdas hold a Ref and
// test it on each call, so a component that disappears during the fade is skipped on writing and
// reads as 0.
void CollectAlphas(GameObject* go, std::vector<AlphaTarget>& out) {
    // A panel fades everything under it at once.
    if (auto* p = go->GetComponent<UIPanel>()) {
        Ref<UIPanel> r(p);
        out.push_back({[r] { return r ? r->alpha : 0.f; }, [r](float a) { if (r) r->alpha = a; }});
        // Returning here leaves out the panel's own widgets and all children, which would
        // otherwise be faded a second time.
        return;
    }
    for (UIWidget* w : go->GetComponents<UIWidget>()) {
        Ref<UIWidget> r(w);
        out.push_back({[r] { return r ? r->color.a : 0.f; }, [r](float a) { if (r) r->color.a = a; }});
    }
    if (auto* s = go->GetComponent<SpriteRenderer>()) {
        Ref<SpriteRenderer> r(s);
        out.push_back({[r] { return r ? r->color.a : 0.f; }, [r](float a) { if (r) r->color.a = a; }});
    }
    if (auto* t = go->GetComponent<TextMesh>()) {
        Ref<TextMesh> r(t);
        out.push_back({[r] { return r ? r->color.a : 0.f; }, [r](float a) { if (r) r->color.a = a; }});
    }
    if (auto* l = go->GetComponent<LineRenderer>()) {
        Ref<LineRenderer> r(l);
        out.push_back({[r] { return r ? r->startColor.a : 0.f; }, [r](float a) { if (r) { r->startColor.a = a; r->endColor.a = a; } }});
    }
    if (auto* m = go->GetComponent<MeshRenderer>()) {
        Ref<MeshRenderer> r(m);
        // The colour belongs to the renderer's material, so the setter changes a copy and hands it
        // back.
        out.push_back({[r] { return r ? r->material()->color().a : 0.f; },
                       [r](float a) { if (r) { Color c = r->material()->color(); c.a = a; r->material()->SetColor(c); } }});
    }
    for (Transform* c : go->transform()->children()) CollectAlphas(c->gameObject(), out);
}

Vector3 CurrentPosition(const TweenState& s) {
    Transform* t = s.target->transform();
    return s.local ? t->localPosition() : t->position();
}

void SetPosition(const TweenState& s, Vector3 p) {
    Transform* t = s.target->transform();
    // Axes the tween does not own are read again at each write, so another tween moving them is
    // not undone.
    Vector3 cur = s.local ? t->localPosition() : t->position();
    if (!s.axes[0]) p.x = cur.x;
    if (!s.axes[1]) p.y = cur.y;
    if (!s.axes[2]) p.z = cur.z;
    if (s.local) t->SetLocalPosition(p);
    else t->SetPosition(p);
}

// Runs once, when the delay has passed rather than when the tween was made, so starting values
// reflect the object at that moment.
void Begin(TweenState& s) {
    s.begun = true;
    // Only tweens that have begun are replaced; one still waiting for its delay survives and takes
    // over when it begins itself.
    for (auto& other : List())
        if (other.get() != &s && !other->done && other->begun && other->target == s.target && Overlaps(*other, s))
            other->done = true;  // replaced: no completion
    Transform* t = s.target->transform();
    switch (s.property) {
        case TweenProperty::Position:
            s.from = CurrentPosition(s);
            // Turns the offset into an absolute goal: from x = 3, a move by 2 ends at 5.
            if (s.relative) s.to = s.from + s.to;
            if (!s.path.empty()) {
                s.usedPath = s.path;
                // A joined path leads in from where the object stands; otherwise the object jumps
                // to the first point at once.
                if (s.joinPath) s.usedPath.insert(s.usedPath.begin(), s.from);
                else SetPosition(s, s.usedPath.front());
            }
            break;
        case TweenProperty::PunchPosition: s.from = t->localPosition(); break;
        case TweenProperty::Scale:
        case TweenProperty::PunchScale: s.from = t->localScale(); break;
        case TweenProperty::Rotation:
            s.fromRot = s.local ? t->localRotation() : t->rotation();
            s.from = s.local ? t->localEulerAngles() : t->eulerAngles();
            // A relative rotation needs no goal quaternion, as Apply adds to the Euler angles
            // captured above.
            if (!s.relative) s.toRot = Quaternion::Euler(s.to);
            break;
        case TweenProperty::PunchRotation: s.from = t->localEulerAngles(); break;
        case TweenProperty::Alpha:
            s.alphas.clear();
            CollectAlphas(s.target.get(), s.alphas);
            for (auto& a : s.alphas) a.from = a.get();
            break;
        case TweenProperty::Value: break;
    }
}

// raw is the linear progress and e the eased one. At raw 1 most cases write the stored goal
// directly, so neither rounding nor the curve's shape affects the final value. Punches use raw and
// ignore the easing.
void Apply(TweenState& s, float raw) {
    Transform* t = s.target->transform();
    float e = Easing::Evaluate(s.ease, raw);
    switch (s.property) {
        case TweenProperty::Position:
            if (!s.usedPath.empty()) SetPosition(s, PathPoint(s.usedPath, e));
            else SetPosition(s, raw >= 1 ? s.to : Vector3::Lerp(s.from, s.to, e));
            break;
        case TweenProperty::Scale: t->SetLocalScale(raw >= 1 ? s.to : Vector3::Lerp(s.from, s.to, e)); break;
        case TweenProperty::Rotation:
            if (s.relative) {
                // One unit is a full turn: 0.5 adds 180 degrees by the end. Adding angles allows
                // several turns, which a blend between two orientations cannot express.
                Vector3 euler = s.from + s.to * (360.f * e);
                if (s.local) t->SetLocalEulerAngles(euler);
                else t->SetEulerAngles(euler);
            } else {
                Quaternion q = raw >= 1 ? s.toRot : Quaternion::Slerp(s.fromRot, s.toRot, e);
                if (s.local) t->SetLocalRotation(q);
                else t->SetRotation(q);
            }
            break;
        case TweenProperty::Alpha:
            for (auto& a : s.alphas) a.set(raw >= 1 ? s.to.x : Mathf::LerpUnclamped(a.from, s.to.x, e));
            break;
        case TweenProperty::Value: {
            float v = raw >= 1 ? s.valueTo : Mathf::LerpUnclamped(s.valueFrom, s.valueTo, e);
            // The function and the named message are independent; when both are set, the function
            // runs first.
            if (s.updateFn) s.updateFn(v);
            if (!s.updateMethod.empty()) {
                GameObject* ut = s.hasUpdateTarget ? s.updateTarget.get() : s.target.get();
                if (ut) ut->SendMessage(s.updateMethod, Value(v));
            }
            break;
        }
        case TweenProperty::PunchPosition:
            // Each punch offset is added to the starting value, not the current one, so the swings
            // do not pile up.
            t->SetLocalPosition(s.from + Vector3(Punch(s.to.x, raw), Punch(s.to.y, raw), Punch(s.to.z, raw)));
            break;
        case TweenProperty::PunchScale:
            t->SetLocalScale(s.from + Vector3(Punch(s.to.x, raw), Punch(s.to.y, raw), Punch(s.to.z, raw)));
            break;
        case TweenProperty::PunchRotation:
            t->SetLocalEulerAngles(s.from + Vector3(Punch(s.to.x, raw), Punch(s.to.y, raw), Punch(s.to.z, raw)));
            break;
    }
}

void Complete(TweenState& s) {
    // Marked done before the callbacks, so a callback that stops this object's tweens cannot
    // complete this one again.
    s.done = true;
    if (s.completeFn) s.completeFn();
    if (!s.completeMethod.empty()) {
        GameObject* ct = s.hasCompleteTarget ? s.completeTarget.get() : s.target.get();
        if (ct) ct->SendMessage(s.completeMethod, s.completeArg);
    }
}

// Moves a tween on to the current time; true when it has ended.
bool Advance(TweenState& s) {
    if (s.done) return true;
    if (!s.target) { s.done = true; return true; }
    double elapsed = Time::time - s.created - s.delay;
    // Still in the delay. The small tolerance keeps rounding from holding a tween back for one
    // more step.
    if (elapsed < -1e-7) return false;
    if (!s.begun) Begin(s);
    // Begin may already have written to the object, so the target is tested again before Apply
    // uses it.
    if (!s.target) { s.done = true; return true; }
    // A duration of zero counts as finished at the first step after the delay.
    float raw = s.time <= 0 ? 1.f : static_cast<float>(elapsed / s.time);
    // Looping tweens never reach Complete and run until stopped, replaced or left without a
    // target. A zero duration cannot loop and completes below.
    if (s.loop != TweenLoop::None && s.time > 0) {
        float cycle = std::floor(raw);
        float f = raw - cycle;
        // Odd cycles run backwards. With a time of 2 seconds, 2.5 seconds elapsed gives raw 1.25,
        // cycle 1 and f 0.25, which becomes 0.75.
        if (s.loop == TweenLoop::PingPong && static_cast<long>(cycle) % 2 == 1) f = 1 - f;
        Apply(s, f);
        return false;
    }
    // The tolerance finishes a tween that rounding left a hair short of its end.
    if (raw >= 1.f - 1e-6f) {
        Apply(s, 1.f);
        Complete(s);
        return true;
    }
    Apply(s, std::max(0.f, raw));
    return false;
}

}  // namespace

Tween Tween::Make(GameObject* go, TweenProperty p, float time, const Vector3& to) {
    auto s = std::make_shared<TweenState>();
    s->target = go;
    s->property = p;
    s->time = time;
    s->to = to;
    s->created = vl::Time::time;
    // A null object still yields a tween with state, already done and outside the list, so chained
    // setters work and nothing runs.
    if (!go) {
        Log::Warning("Tween :: no object to tween");
        s->done = true;
    } else {
        List().push_back(s);
    }
    return Tween(s);
}

Tween Tween::MoveTo(GameObject* go, const Vector3& p, float time) { return Make(go, TweenProperty::Position, time, p); }

// The other two components of the goal stay unused, since the axis flags mask them on writing.
Tween Tween::MoveAxis(GameObject* go, int axis, float v, float time) {
    Vector3 to;
    (axis == 0 ? to.x : axis == 1 ? to.y : to.z) = v;
    Tween t = MoveTo(go, to, time);
    for (int i = 0; i < 3; ++i) t.s_->axes[i] = i == axis;
    return t;
}

Tween Tween::MoveX(GameObject* go, float x, float time) { return MoveAxis(go, 0, x, time); }
Tween Tween::MoveY(GameObject* go, float y, float time) { return MoveAxis(go, 1, y, time); }
Tween Tween::MoveZ(GameObject* go, float z, float time) { return MoveAxis(go, 2, z, time); }

Tween Tween::MoveBy(GameObject* go, const Vector3& d, float time) {
    Tween t = MoveTo(go, d, time);
    t.s_->relative = true;
    // Axes with no offset are left free for other tweens: (0, 2, 0) claims y alone. An offset of
    // all zeros claims every axis, so the tween holds the object in place.
    for (int i = 0; i < 3; ++i) t.s_->axes[i] = (i == 0 ? d.x : i == 1 ? d.y : d.z) != 0.f;
    if (!t.s_->axes[0] && !t.s_->axes[1] && !t.s_->axes[2]) t.s_->axes[0] = t.s_->axes[1] = t.s_->axes[2] = true;
    return t;
}

Tween Tween::MoveOnPath(GameObject* go, std::vector<Vector3> points, float time) {
    Tween t = Make(go, TweenProperty::Position, time);
    if (points.empty()) Log::Warning("Tween :: a path needs points");
    t.s_->path = std::move(points);
    if (!t.s_->path.empty()) t.s_->to = t.s_->path.back();
    return t;
}

Tween Tween::ScaleTo(GameObject* go, const Vector3& s, float time) { return Make(go, TweenProperty::Scale, time, s); }

Tween Tween::RotateTo(GameObject* go, const Vector3& euler, float time) { return Make(go, TweenProperty::Rotation, time, euler); }

Tween Tween::RotateBy(GameObject* go, const Vector3& turns, float time) {
    Tween t = Make(go, TweenProperty::Rotation, time, turns);
    t.s_->relative = true;
    return t;
}

Tween Tween::FadeTo(GameObject* go, float alpha, float time) { return Make(go, TweenProperty::Alpha, time, {alpha, 0, 0}); }

// The object is not changed here, but it receives the update message by default, and the tween
// ends when it is gone.
Tween Tween::ValueTo(GameObject* go, float from, float to, float time) {
    Tween t = Make(go, TweenProperty::Value, time);
    t.s_->valueFrom = from;
    t.s_->valueTo = to;
    return t;
}

Tween Tween::PunchPosition(GameObject* go, const Vector3& a, float time) { return Make(go, TweenProperty::PunchPosition, time, a); }

Tween Tween::PunchScale(GameObject* go, const Vector3& a, float time) { return Make(go, TweenProperty::PunchScale, time, a); }

Tween Tween::PunchRotation(GameObject* go, const Vector3& a, float time) { return Make(go, TweenProperty::PunchRotation, time, a); }

// The setters edit the shared state in place and return the same handle. Local and MoveToPath
// belong before the tween begins, because Begin uses them to capture the start and build the path.
Tween& Tween::Ease(vl::Ease e) { s_->ease = e; return *this; }
Tween& Tween::Ease(const std::string& name) { s_->ease = Easing::Parse(name); return *this; }
Tween& Tween::Delay(float seconds) { s_->delay = std::max(0.f, seconds); return *this; }
Tween& Tween::Time(float seconds) { s_->time = std::max(0.f, seconds); return *this; }
Tween& Tween::Local(bool local) { s_->local = local; return *this; }
Tween& Tween::Name(const std::string& name) { s_->name = name; return *this; }
Tween& Tween::Loop(TweenLoop loop) { s_->loop = loop; return *this; }
Tween& Tween::MoveToPath(bool join) { s_->joinPath = join; return *this; }

// A null target means the tween's own object, looked up when the message is sent. A function set
// through the other overload is kept and runs first.
Tween& Tween::OnComplete(const std::string& method, GameObject* target, const Value& arg) {
    s_->completeMethod = method;
    s_->completeTarget = target;
    s_->hasCompleteTarget = target != nullptr;
    s_->completeArg = arg;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) { s_->completeFn = std::move(fn); return *this; }

Tween& Tween::OnUpdate(const std::string& method, GameObject* target) {
    s_->updateMethod = method;
    s_->updateTarget = target;
    s_->hasUpdateTarget = target != nullptr;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> fn) { s_->updateFn = std::move(fn); return *this; }

// Also true during the delay, and for a looping tween until something ends it.
bool Tween::running() const { return s_ && !s_->done && s_->target; }
void Tween::Stop() { if (s_) s_->done = true; }

// With complete set, jumps each matching tween to its end and fires its callbacks; otherwise it
// just marks them done.
void Tween::Stop(GameObject* go, bool complete) {
    // Works on a copy because callbacks may start tweens and grow the list. Those new tweens are
    // not in the copy and keep running.
    for (auto& s : std::vector<std::shared_ptr<TweenState>>(List())) {
        if (s->done || s->target.get() != go) continue;
        if (!complete) { s->done = true; continue; }
        // A tween still in its delay has no starting values yet, and Apply needs them even for the
        // final value, for instance to resolve an offset.
        if (!s->begun) Begin(*s);
        if (s->target) Apply(*s, 1.f);
        Complete(*s);
    }
}

// No callbacks fire here; the entries stay listed until the next StepAll.
void Tween::Stop(GameObject* go, TweenProperty p) {
    for (auto& s : List())
        if (s->target.get() == go && s->property == p) s->done = true;
}

void Tween::StopByName(const std::string& name) {
    for (auto& s : List())
        if (s->name == name) s->done = true;
}

void Tween::StopByName(GameObject* go, const std::string& name) {
    for (auto& s : List())
        if (s->name == name && s->target.get() == go) s->done = true;
}

void Tween::StopAll() {
    // Marking comes before clearing because handles may still share these states and ask whether
    // they run.
    for (auto& s : List()) s->done = true;
    List().clear();
}

// A null object counts the live tweens of all objects, including those waiting for their delay.
int Tween::Count(GameObject* go) {
    int n = 0;
    for (auto& s : List())
        if (!s->done && s->target && (!go || s->target.get() == go)) ++n;
    return n;
}

bool Tween::AnyRunning() {
    const auto& list = List();
    return std::any_of(list.begin(), list.end(), [](const auto& s) { return !s->done && s->target; });
}

void Tween::StepAll() {
    auto& list = List();
    // Tweens started by completions run from the next step.
    size_t n = list.size();
    // The size is checked on each pass as well, since a callback may call StopAll and empty the
    // list.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        // Holding a shared pointer keeps the state alive if a callback clears the list or makes it
        // reallocate.
        auto s = list[i];
        Advance(*s);
    }
    // Removal waits until the loop is over, so indices stay valid while tweens advance.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& s) { return s->done || !s->target; }), list.end());
}

}  // namespace vl
