/*
 * Runs the state machine of an AnimatorController and applies the resulting clips to the object.
 * SetController fills the parameter values and one LayerState per layer; the setters then only
 * store numbers, which Step tests on its next run. Play and CrossFade change a layer's state
 * directly, without looking at conditions. Step advances the times, ends or starts transitions,
 * and hands the samples of all layers to ClipSampler in one call. StepAll reaches an animator only
 * while it is in the live list, which OnEnable and OnDisable maintain.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/ClipSampler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/LiveList.h"

namespace vl {
VL_COMPONENT(Animator)

void Animator::Describe(Describer<Animator>& d) {
    d.field("controller", &Animator::controller_);
    d.field("speed", &Animator::speed);
}

void Animator::Awake() { SetController(controller_); }

// Starts afresh even when given the same controller: parameters return to their defaults and
// layers to their default states. Awake calls this too, so values set before it are lost. layers_
// must match controller_->layers index for index, because the other methods use one index for
// both.
void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    controller_ = std::move(c);
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_[p.name] = p.defaultValue;
    for (const auto& l : controller_->layers) {
        LayerState s;
        s.current = l.defaultState;
        layers_.push_back(s);
    }
}

void Animator::OnEnable() { LiveList<Animator>::Add(this); }
void Animator::OnDisable() { LiveList<Animator>::Remove(this); }

void Animator::OnDestroy() { OnDisable(); }
// Removes the pointer here as well, so the list cannot keep a destroyed animator if the callbacks
// did not run.
Animator::~Animator() { LiveList<Animator>::Remove(this); }

// The setters pass through here, so an unknown name logs a warning and stores nothing, while the
// getters quietly give 0 or false. The parameter's type is not compared with the setter used.
const AnimatorParameter* Animator::Param(const std::string& name) const {
    if (controller_)
        for (const auto& p : controller_->parameters)
            if (p.name == name) return &p;
    Log::Warning("Animator :: parameter '" + name + "' does not exist on " + gameObject()->name());
    return nullptr;
}

void Animator::SetBool(const std::string& n, bool v) { if (Param(n)) values_[n] = v ? 1.f : 0.f; }
bool Animator::GetBool(const std::string& n) const { auto it = values_.find(n); return it != values_.end() && it->second != 0; }
void Animator::SetTrigger(const std::string& n) { if (Param(n)) values_[n] = 1; }
void Animator::ResetTrigger(const std::string& n) { if (Param(n)) values_[n] = 0; }
void Animator::SetFloat(const std::string& n, float v) { if (Param(n)) values_[n] = v; }
float Animator::GetFloat(const std::string& n) const { auto it = values_.find(n); return it == values_.end() ? 0 : it->second; }
void Animator::SetInteger(const std::string& n, int v) { if (Param(n)) values_[n] = static_cast<float>(v); }
// Numbers are kept as floats, so this cuts off the fraction: 2.9 reads as 2.
int Animator::GetInteger(const std::string& n) const { return static_cast<int>(GetFloat(n)); }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!controller_ || layer < 0 || layer >= layerCount()) return;
    int s = controller_->layers[static_cast<size_t>(layer)].Find(state);
    if (s < 0) {
        Log::Warning("Animator :: no state '" + state + "' on " + gameObject()->name());
        return;
    }
    LayerState& l = layers_[static_cast<size_t>(layer)];
    const auto& def = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s)];
    l.current = s;
    // normalizedTime is a share of the clip: 0.5 of a 2 second clip starts at 1 second. A state
    // with no clip starts at 0.
    l.time = normalizedTime * (def.clip ? def.clip->length : 0);
    // Drops a running transition, which would otherwise replace the state just chosen when it
    // ends.
    l.next = -1;
}

void Animator::CrossFade(const std::string& state, float duration, int layer) {
    if (!controller_ || layer < 0 || layer >= layerCount()) return;
    if (duration <= 0) {
        Play(state, layer, 0);
        return;
    }
    int s = controller_->layers[static_cast<size_t>(layer)].Find(state);
    if (s < 0) {
        Log::Warning("Animator :: no state '" + state + "' on " + gameObject()->name());
        return;
    }
    // A transition already running is replaced: its target is forgotten and the blend starts again
    // from the current state.
    LayerState& l = layers_[static_cast<size_t>(layer)];
    l.next = s;
    l.nextTime = 0;
    l.transition = 0;
    l.duration = duration;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (!controller_ || state < 0) return info;
    const auto& L = controller_->layers[static_cast<size_t>(layer)];
    const auto& def = L.states[static_cast<size_t>(state)];
    info.shortName = def.name;
    info.fullPathName = L.name + "." + def.name;
    info.length = def.clip ? def.clip->length : 0;
    // Looping time is not wrapped, so 2.5 seconds of a 1 second clip reports 2.5, two full rounds
    // and a half. A state without length reports 1, as if finished.
    info.normalizedTime = info.length > 0 ? time / info.length : 1.f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerState& l = layers_[static_cast<size_t>(layer)];
    return Info(layer, l.current, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerState& l = layers_[static_cast<size_t>(layer)];
    return l.next < 0 ? AnimatorStateInfo{} : Info(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

// A parameter with no stored value reads as 0, so IfNot holds for it. Equals and NotEqual compare
// floats exactly.
bool Animator::Holds(const AnimatorCondition& c) const {
    float v = GetFloat(c.param);
    using M = AnimatorCondition::Mode;
    switch (c.mode) {
        case M::If: return v != 0;
        case M::IfNot: return v == 0;
        case M::Greater: return v > c.threshold;
        case M::Less: return v < c.threshold;
        case M::Equals: return v == c.threshold;
        case M::NotEqual: return v != c.threshold;
    }
    return false;
}

// Only triggers are reset; bools and numbers keep their values. Layers share the values, so a
// trigger used by one layer is already 0 for the layers after it in the same Step.
void Animator::Consume(const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        for (const auto& p : controller_->parameters)
            if (p.name == c.param && p.type == AnimatorParameterType::Trigger) values_[c.param] = 0;
}

void Animator::Step(float dt) {
    if (!controller_) return;
    std::vector<ClipSample> samples;
    for (size_t li = 0; li < layers_.size(); ++li) {
        const AnimatorLayerDef& L = controller_->layers[li];
        LayerState& l = layers_[li];
        auto len = [&](int s) { const auto& d = L.states[static_cast<size_t>(s)]; return d.clip ? d.clip->length : 0.f; };
        auto advance = [&](int s, float& t) {
            const auto& d = L.states[static_cast<size_t>(s)];
            t += dt * speed * d.speed;
            float n = len(s);
            // A state that does not loop stops at the ends of its clip. Looping time keeps growing
            // so that exit times above 1 can be reached, and is wrapped only for sampling.
            if (!d.loop && n > 0) t = std::clamp(t, 0.f, n);
        };
        advance(l.current, l.time);
        if (l.next >= 0) {
            advance(l.next, l.nextTime);
            // Counts plain dt, so neither speed changes how long a blend lasts.
            l.transition += dt;
            if (l.transition >= l.duration) {
                // The target keeps the time it has already played, so its clip does not restart
                // when the blend ends.
                l.current = l.next;
                l.time = l.nextTime;
                l.next = -1;
            }
        }
        // Not an else: a transition that ended just above can be followed by a new one in the same
        // Step. The first match in list order wins.
        if (l.next < 0) {
            for (const auto& t : L.transitions) {
                if (t.from != -1 && t.from != l.current) continue;
                // Without this, an "any state" transition whose bool stays true would restart its
                // own target again and again.
                if (t.from == -1 && t.to == l.current) continue;
                if (t.hasExitTime) {
                    float n = len(l.current);
                    float norm = n > 0 ? l.time / n : 1.f;
                    // The small margin lets a time that rounding left just short of the exit time
                    // count as having reached it.
                    if (norm + 1e-5f < t.exitTime) continue;
                }
                // An empty condition list holds, so a transition can depend on its exit time
                // alone. Triggers are used up only after every check has passed.
                if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); })) continue;
                Consume(t);
                if (t.duration <= 0) {
                    l.current = t.to;
                    l.time = 0;
                } else {
                    l.next = t.to;
                    l.nextTime = 0;
                    l.transition = 0;
                    l.duration = t.duration;
                }
                break;
            }
        }
        auto sampleTime = [&](int s, float t) {
            const auto& d = L.states[static_cast<size_t>(s)];
            float n = len(s);
            return d.loop && n > 0 ? Mathf::Repeat(t, n) : t;
        };
        // The two weights of a layer add up to 1: 0.05 seconds into a 0.1 second blend gives 0.5
        // each. A transition begun in this Step has w = 0, so the old state still shows fully.
        float w = l.next >= 0 && l.duration > 0 ? Mathf::Clamp01(l.transition / l.duration) : 0.f;
        const auto& cur = L.states[static_cast<size_t>(l.current)];
        samples.push_back({cur.clip.get(), sampleTime(l.current, l.time), 1.f - w, static_cast<int>(li)});
        if (l.next >= 0) samples.push_back({L.states[static_cast<size_t>(l.next)].clip.get(), sampleTime(l.next, l.nextTime), w, static_cast<int>(li)});
    }
    ClipSampler::Apply(gameObject(), samples);
}

void Animator::StepAll(float dt) {
    LiveList<Animator>::ForEach([dt](Animator* a) {
        if (a->isActiveAndEnabled()) a->Step(dt);
    });
}

}  // namespace vl
