/*
 * Simulates particles on the CPU and draws them as emoji quads or discs. Enabled emitters register
 * in a LiveList, which TickAll walks, so a disabled one stands still. Play and Stop switch
 * emission, while Tick goes on moving the living particles until their lifetime ends; Emit adds
 * particles whether or not the system is playing.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/EmojiCache.h"
#include "platform/render/LiveList.h"
#include "platform/render/RenderContext.h"

namespace vl {

VL_COMPONENT(ParticleSystem)

void ParticleSystem::Describe(Describer<ParticleSystem>& d) {
    d.base<Renderer>();
    d.field("playOnAwake", &ParticleSystem::playOnAwake);
    d.field("loop", &ParticleSystem::loop);
    d.field("duration", &ParticleSystem::duration);
    d.field("startLifetime", &ParticleSystem::startLifetime);
    d.field("startSpeed", &ParticleSystem::startSpeed);
    d.field("startSize", &ParticleSystem::startSize);
    d.field("startColor", &ParticleSystem::startColor);
    d.field("endColor", &ParticleSystem::endColor);
    d.field("gravityModifier", &ParticleSystem::gravityModifier);
    d.field("emissionRate", &ParticleSystem::emissionRate);
    d.field("emissionEnabled", &ParticleSystem::emissionEnabled);
    d.field("maxParticles", &ParticleSystem::maxParticles);
    d.field("shapeRadius", &ParticleSystem::shapeRadius);
    d.field("emoji", &ParticleSystem::emoji);
}

void ParticleSystem::Start() {
    if (playOnAwake && !playing_) Play(false);
}

// Restarts the emission clock but keeps living particles. Children get false because the list
// gathered here is already meant to cover the descendants.
void ParticleSystem::Play(bool withChildren) {
    playing_ = true;
    paused_ = false;
    time_ = 0;
    emitDebt_ = 0;
    if (withChildren)
        for (auto* child : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (child != this) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
    if (withChildren)
        for (auto* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (child != this) child->Stop(false, clear);
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Spawn() {
    // At the limit the request is dropped, not queued.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    Vector3 dir(u(rng_), u(rng_), 0);
    // A direction this close to zero has no reliable heading, so up is used instead.
    if (dir.sqrMagnitude() < 1e-4f) dir = {0, 1, 0};
    dir = dir.normalized();
    std::uniform_real_distribution<float> k(0.6f, 1.f);
    Particle p;
    // The factor is drawn anew for each property, from 0.6 to 1. With a radius of 0.1, particles
    // start 0.06 to 0.1 from the emitter: a ring, not a filled disc.
    p.position = transform()->position() + dir * (shapeRadius * k(rng_));
    p.velocity = dir * (startSpeed * k(rng_));
    p.age = 0;
    p.lifetime = startLifetime * k(rng_);
    p.size = startSize * k(rng_);
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Tick(float dt) {
    // A pause freezes living particles as well as emission, until Play lifts it.
    if (paused_) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= 9.81f * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are spawned, which frees room under maxParticles in the
    // same tick.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    time_ += dt;
    if (emissionEnabled && emissionRate > 0) {
        // Fractions of a particle carry over between frames. At 10 per second and 0.016 s a frame,
        // the debt grows by 0.16; the seventh frame reaches 1.12, spawns one and keeps 0.12.
        emitDebt_ += emissionRate * dt;
        while (emitDebt_ >= 1.f) { Spawn(); emitDebt_ -= 1.f; }
    }
    if (time_ >= duration) {
        // The overshoot is kept: 5.1 s of a 5 s cycle continues at 0.1. The lower bound keeps fmod
        // from dividing by zero, which would give NaN.
        if (loop) time_ = std::fmod(time_, std::max(duration, 1e-3f));
        else playing_ = false;
    }
}

void ParticleSystem::TickAll(float dt) {
    LiveList<ParticleSystem>::ForEach([dt](ParticleSystem* ps) { ps->Tick(dt); });
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return LiveList<ParticleSystem>::Items(); }

ParticleSystem::~ParticleSystem() { LiveList<ParticleSystem>::Remove(this); }

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    LiveList<ParticleSystem>::Add(this);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    LiveList<ParticleSystem>::Remove(this);
}

Bounds ParticleSystem::bounds() const {
    Bounds b(transform()->position(), {});
    for (const auto& p : particles_) b.Encapsulate(p.position);
    return b;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    // Positions are already in world space, so the emitter's transform must not be applied again.
    Matrix4x4 identity;
    auto sprite = emoji.empty() ? nullptr : EmojiCache::Get(emoji);
    for (const auto& p : particles_) {
        float t = p.lifetime > 0 ? p.age / p.lifetime : 1.f;
        Color c = Tinted(Color::Lerp(startColor, endColor, t));
        if (c.a <= 0) continue;
        float r = p.size / 2;
        if (sprite) ctx.DrawQuad(sprite->texture().get(), identity, Rect(p.position.x - r, p.position.y - r, r * 2, r * 2),
                                 Rect(0, 0, 1, 1), c, c);
        else ctx.DrawDisc(identity, {p.position.x, p.position.y}, r, c);
    }
}

}  // namespace vl
