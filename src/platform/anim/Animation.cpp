/*
 * Advances an object's named clips frame by frame and mixes them into one pose. Play, CrossFade,
 * Blend and Stop pose nothing themselves: they set flags, weights and fade speeds in states_.
 * StepAll then calls Step on the active animations in LiveList, which moves fades and times, fires
 * clip events, hands the poses to ClipSampler together and last looks at queue_. Event handlers
 * run in the middle of Step and may call back into this object, so the code checks after them
 * whether it still exists.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/ClipSampler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/LiveList.h"

namespace vl {
VL_COMPONENT(Animation)

void Animation::Describe(Describer<Animation>& d) {
    d.field("clip", &Animation::clip_);
    d.field("clips", &Animation::clips_);
    d.field("playAutomatically", &Animation::playAutomatically);
}

void Animation::Awake() {
    // A default clip missing from the list goes in front, so its state is created first. Of
    // several clips with the same name only the first gets a state.
    if (clip_ && std::find(clips_.begin(), clips_.end(), clip_) == clips_.end()) clips_.insert(clips_.begin(), clip_);
    for (auto& c : clips_)
        if (c && !GetState(c->name())) AddClip(c, c->name());
}

void Animation::OnEnable() {
    LiveList<Animation>::Add(this);
    // Disabling leaves the states as they are, so a clip that was playing goes on from its old
    // time here; the default clip starts only when nothing plays.
    if (playAutomatically && clip_ && !isPlaying()) Play();
}

void Animation::OnDisable() { LiveList<Animation>::Remove(this); }

void Animation::OnDestroy() { OnDisable(); }
// StepAll reaches animations through raw pointers, so the list entry must be gone before the
// object's memory is.
Animation::~Animation() { LiveList<Animation>::Remove(this); }

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    // A known name gets the new clip but keeps its time, speed, weight and layer, even while it
    // plays.
    if (AnimationState* s = GetState(name)) {
        s->clip = c;
        return;
    }
    AnimationState s;
    s.name = name;
    s.clip = c;
    // Copied once: a later change of the component's wrapMode does not reach states already added.
    // Default leaves the choice to the clip's own mode.
    s.wrapMode = wrapMode;
    states_.push_back(s);
}

bool Animation::RemoveClip(const std::string& name, std::string* error) {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; });
    if (it == states_.end()) {
        if (error) *error = "no clip named '" + name + "' on " + gameObject()->name();
        return false;
    }
    // Without this, clip_ would go on naming a default clip that has no state under the removed
    // name.
    if (clip_ && clip_ == it->clip) clip_ = nullptr;
    states_.erase(it);
    return true;
}

std::vector<std::string> Animation::clipNames() const {
    std::vector<std::string> out;
    for (const auto& s : states_) out.push_back(s.name);
    return out;
}

// The pointer leads into the states_ vector, so adding or removing a clip can invalidate it;
// callers should look the state up again afterwards.
AnimationState* Animation::GetState(const std::string& name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animation::SetClip(const std::string& name) {
    if (AnimationState* s = GetState(name)) clip_ = s->clip;
    else Log::Warning("Animation :: no clip named '" + name + "' on " + gameObject()->name());
}

void Animation::StopOthers(const AnimationState& keep, PlayMode mode) {
    for (auto& s : states_)
        if (&s != &keep && s.enabled && (mode == PlayMode::StopAll || s.layer == keep.layer)) EndState(s);
}

void Animation::StartState(AnimationState& s) {
    // Only a stopped clip is marked fresh and gets a start time; one that plays keeps its time, so
    // playing it again does not rewind it.
    if (!s.enabled) {
        s.fresh = true;
        s.startedAt = Time::time;
    }
    s.enabled = true;
}

void Animation::EndState(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.fadeSpeed = 0;
    s.stopWhenFaded = false;
}

bool Animation::Play(PlayMode mode) {
    if (!clip_) return false;
    // Matched by clip, not by name: a default set through SetClip but never added has no state,
    // and the result is false without a warning.
    for (auto& s : states_)
        if (s.clip == clip_) return Play(s.name, mode);
    return false;
}

bool Animation::Play(const std::string& name, PlayMode mode) {
    AnimationState* s = GetState(name);
    if (!s) {
        Log::Warning("Animation :: no clip named '" + name + "' on " + gameObject()->name());
        return false;
    }
    StopOthers(*s, mode);
    StartState(*s);
    // Also rescues a clip that is fading out: with its old fade left in place it would sink to 0
    // and be stopped.
    s->weight = 1;
    s->fadeTarget = 1;
    s->fadeSpeed = 0;
    s->stopWhenFaded = false;
    return true;
}

AnimationState* Animation::PlayQueued(const std::string& name, QueueMode queue, PlayMode mode) {
    AnimationState* s = GetState(name);
    if (!s) {
        Log::Warning("Animation :: no clip named '" + name + "' on " + gameObject()->name());
        return nullptr;
    }
    if (queue == QueueMode::PlayNow || !isPlaying()) {
        Play(name, mode);
        return s;
    }
    queue_.push_back({name, 0.f, mode});
    return s;
}

void Animation::CrossFade(const std::string& name, float fade, PlayMode mode) {
    AnimationState* s = GetState(name);
    if (!s) {
        Log::Warning("Animation :: no clip named '" + name + "' on " + gameObject()->name());
        return;
    }
    if (fade <= 0) {
        Play(name, mode);
        return;
    }
    // A clip already playing fades on from its present weight. With a fade of 0.5 s the speed is 2
    // per second, so a clip at 0.5 is full after 0.25 s.
    if (!s->enabled) s->weight = 0;
    StartState(*s);
    s->fadeTarget = 1;
    s->fadeSpeed = 1.f / fade;
    s->stopWhenFaded = false;
    for (auto& o : states_)
        if (&o != s && o.enabled && (mode == PlayMode::StopAll || o.layer == s->layer)) {
            o.fadeTarget = 0;
            o.fadeSpeed = 1.f / fade;
            o.stopWhenFaded = true;
        }
}

AnimationState* Animation::CrossFadeQueued(const std::string& name, float fade, QueueMode queue, PlayMode mode) {
    AnimationState* s = GetState(name);
    if (!s) {
        Log::Warning("Animation :: no clip named '" + name + "' on " + gameObject()->name());
        return nullptr;
    }
    if (queue == QueueMode::PlayNow || !isPlaying()) {
        CrossFade(name, fade, mode);
        return s;
    }
    // A fade of 0 in the queue means a plain Play, so a tiny positive value keeps this entry a
    // cross-fade.
    queue_.push_back({name, std::max(fade, 1e-4f), mode});
    return s;
}

void Animation::Blend(const std::string& name, float target, float fade) {
    AnimationState* s = GetState(name);
    if (!s) return;
    if (!s->enabled) s->weight = 0;
    StartState(*s);
    s->fadeTarget = target;
    // With no fade time the speed is so high that the next ordinary step reaches the target. Other
    // clips are left alone, unlike in CrossFade.
    s->fadeSpeed = fade > 0 ? 1.f / fade : 1e6f;
    s->stopWhenFaded = target <= 0;
}

void Animation::Stop() {
    for (auto& s : states_) EndState(s);
    queue_.clear();
}

// Leaves the queue alone, so a queued clip may start on the next step; Stop without a name clears
// it too.
void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) EndState(*s);
}

void Animation::Rewind() {
    for (auto& s : states_) s.time = 0;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

void Animation::Sample() {
    std::vector<ClipSample> samples;
    for (const auto& s : states_)
        if (s.enabled) samples.push_back({s.clip.get(), s.time, s.effectiveWeight(), s.layer});
    ClipSampler::Apply(gameObject(), samples);
}

void Animation::FireEvents(AnimationState& s, float from, float to, bool includeFrom) {
    if (!s.clip || s.clip->events.empty()) return;
    auto events = s.clip->events;  // a handler may change the clip
    Ref<Animation> self(this);
    for (const auto& e : events) {
        // The start is excluded and the end included, so an event on the border of two steps fires
        // once: a step from 0.2 to 0.5 skips an event at 0.2 and fires one at 0.5. A fresh clip
        // includes its start, or events at time 0 would be missed.
        bool hit = from <= to ? ((e.time > from || (includeFrom && e.time == from)) && e.time <= to)
                              : ((e.time < from || (includeFrom && e.time == from)) && e.time >= to);
        if (!hit) continue;
        if (!self || !gameObject()->activeInHierarchy()) return;
        if (!gameObject()->SendMessage(e.functionName, e.hasArgument ? e.argument : Value()))
            Log::Warning("Animation :: the event " + e.functionName + " of clip " + s.name + " on " + gameObject()->name() +
                         " has no receiver");
    }
}

void Animation::Step(float dt) {
    Ref<Animation> self(this);
    std::vector<ClipSample> samples;
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.enabled) continue;
        // Fades.
        if (s.fadeSpeed > 0) {
            // The weight is clamped to the target, which makes the equality test below exact.
            float step = s.fadeSpeed * dt;
            s.weight = s.weight < s.fadeTarget ? std::min(s.fadeTarget, s.weight + step) : std::max(s.fadeTarget, s.weight - step);
            if (s.weight == s.fadeTarget) s.fadeSpeed = 0;
            // The clip must end in this same step: a weight of 0 without a fade speed counts as
            // full weight in effectiveWeight.
            if (s.stopWhenFaded && s.weight <= 0) { EndState(s); continue; }
        }
        float len = s.length();
        float prev = s.time;
        bool fresh = s.fresh;
        // Cleared before events fire, so a set flag after them means that a handler stopped and
        // restarted the clip.
        s.fresh = false;
        // A clip started in this frame's update poses its first frame and fires the events at its start.
        float step = fresh ? static_cast<float>(std::min<double>(dt, Time::time - s.startedAt)) : dt;
        float next = s.time + step * s.speed;
        WrapMode wrap = s.effectiveWrap();
        bool ended = false;
        float sampleAt = next;
        // A clip of no length is posed at 0 and, when played once, ends in this same step.
        if (len <= 0) {
            ended = wrap == WrapMode::Once;
            sampleAt = 0;
            FireEvents(s, prev, next, true);
        } else if (wrap == WrapMode::Loop || wrap == WrapMode::PingPong) {
            // Events of every pass, then the wrapped time.
            float a = prev, b = next;
            if (s.speed >= 0) {
                while (b > len && !fresh) { FireEvents(s, a, len, a == prev && fresh); a = 0; b -= len; FireEvents(s, 0, 0, true); }
            } else {
                while (b < 0 && !fresh) { FireEvents(s, a, 0, false); a = len; b += len; }
            }
            FireEvents(s, a, b, fresh);
            if (!self) return;
            if (i >= states_.size()) break;
            // A handler that played the clip again started it over: it poses from its start next step.
            if (states_[i].fresh) continue;
            s.time = next;
            // For a length of 2 and a time of 2.5, Loop poses 0.5 and PingPong, on its way back,
            // 1.5.
            sampleAt = wrap == WrapMode::Loop ? Mathf::Repeat(next, len) : Mathf::PingPong(next, len);
        } else {
            float clamped = std::clamp(next, 0.f, len);
            FireEvents(s, prev, clamped, fresh);
            if (!self) return;
            if (i >= states_.size()) break;
            if (states_[i].fresh) continue;
            sampleAt = clamped;
            // Played backwards the end is 0, so the time must be set to the clip's end before
            // starting; from 0 it would end on its first step. ClampForever never ends here and
            // stays enabled at the border.
            if (wrap == WrapMode::Once && ((s.speed > 0 && next >= len) || (s.speed < 0 && next <= 0))) ended = true;
            s.time = clamped;
        }
        if (!self) return;
        if (i >= states_.size()) break;
        AnimationState& st = states_[i];
        // Added before EndState resets the weight and time, so an ending clip still shows its last
        // pose. The small floor keeps a clip at the very start of its fade from having no weight.
        samples.push_back({st.clip.get(), sampleAt, std::max(st.effectiveWeight(), 1e-3f), st.layer});
        if (ended) EndState(st);
    }
    ClipSampler::Apply(gameObject(), samples);
    if (!self) return;
    // Queued clips start when the others end; queued cross-fades as the others near their end.
    while (!queue_.empty()) {
        Queued q = queue_.front();
        bool go = true;
        for (const auto& s : states_) {
            if (!s.enabled || s.name == q.name) continue;
            bool looping = s.effectiveWrap() == WrapMode::Loop || s.effectiveWrap() == WrapMode::PingPong;
            // Clip time left, not divided by speed. For a fade of 0.3, a clip of length 2 holds
            // the queue at 1.6 (0.4 left) and lets it go at 1.8 (0.2 left).
            float remaining = s.speed >= 0 ? s.length() - s.time : s.time;
            if (looping || q.fade <= 0 || remaining > q.fade) { go = false; break; }
        }
        if (!go) break;
        queue_.erase(queue_.begin());
        if (q.fade > 0) CrossFade(q.name, q.fade, q.mode);
        else Play(q.name, q.mode);
    }
}

void Animation::StepAll(float dt) {
    LiveList<Animation>::ForEach([dt](Animation* a) {
        if (a->isActiveAndEnabled()) a->Step(dt);
    });
}

}  // namespace vl
