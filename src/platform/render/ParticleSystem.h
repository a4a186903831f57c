#pragma once
// A particle emitter: plays (emitting `emissionRate` per second for
// `duration` seconds, again and again when looping), stops (what is alive
// fades out), or emits N at once. Particles live in the world, so moving a
// playing emitter leaves a trail. Each is a soft disc, or an emoji.
#include <random>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace vl {

class ParticleSystem : public Renderer {
public:
    static void Describe(Describer<ParticleSystem>& d);

    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.f;
    float startLifetime = 1.f;
    float startSpeed = 2.f;
    float startSize = 0.2f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 0.f;
    float emissionRate = 10.f;
    bool emissionEnabled = true;
    int maxParticles = 500;
    // Particles start within this distance of the emitter.
    float shapeRadius = 0.1f;
    std::string emoji;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Pause() { paused_ = true; }
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Start() override;
    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;

    // Moves every live emitter on by one frame (the engine calls this).
    static void TickAll(float dt);
    // The enabled emitters on active objects, kept as they come and go: the engine asks every
    // frame whether one has work, and the scene's other renderers need not be looked through.
    static const std::vector<ParticleSystem*>& All();
    ~ParticleSystem() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector3 position, velocity;
        float age, lifetime, size;
    };
    void Tick(float dt);
    void Spawn();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::mt19937 rng_{12345};
};

}  // namespace vl
