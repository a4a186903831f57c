#pragma once
// What a completed sentence does: each animation waits on the page's copy of
// the sentence and plays once, when the page is completed. One placed on a
// word to find acts on the picture the child put there; elsewhere on its own
// object. A word to find that holds no picture has nothing to animate.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vl {
class Renderer;
class Template;
}  // namespace vl

class AbstractSuccessAnim : public vl::Component {
public:
    static void Describe(vl::Describer<AbstractSuccessAnim>& d);

    float startDelay = 0;
    vl::Vector3 offset;

    void Animate();
    vl::Routine AnimationDelay();

protected:
    virtual void DoPrepare() = 0;
    virtual void DoAnimate() = 0;
    // The placed picture of a word to find on this object, else the object itself; null for an empty word.
    vl::GameObject* Target() const;
};

class SuccesAnimMove : public AbstractSuccessAnim {
public:
    static void Describe(vl::Describer<SuccesAnimMove>& d);

    std::vector<vl::Vector3> path;
    float duration = 1;
    bool moveToPath = true;
    std::string easeType = "linear";
    bool isLocal = true;
    vl::Ref<vl::GameObject> gameobjectToMove;

protected:
    void DoPrepare() override;
    void DoAnimate() override;
};

class SuccessAnimFade : public AbstractSuccessAnim {
public:
    static void Describe(vl::Describer<SuccessAnimFade>& d);

    float fadeSpeed = 1;
    float startFade = 1;
    float endFade = 0;
    float currentAlpha = 1;
    float destAlpha = 1;
    bool animationStarted = false;
    vl::Ref<vl::Renderer> currentRenderer;

    void Start() override { Begin(); }
    void Update() override;

protected:
    void DoPrepare() override;
    void DoAnimate() override;

private:
    // An inactive animation is prepared before its first frame: it begins then.
    void Begin();
    void Paint();
    bool begun_ = false;
};

class SuccessAnimParticles : public AbstractSuccessAnim {
public:
    static void Describe(vl::Describer<SuccessAnimParticles>& d);

    std::shared_ptr<vl::Template> particleEffectTemplate;
    bool attachToImage = false;

protected:
    void DoPrepare() override {}
    void DoAnimate() override;
};

class SuccessAnimRotate : public AbstractSuccessAnim {
public:
    static void Describe(vl::Describer<SuccessAnimRotate>& d);

    float zRotation = 0;
    float duration = 1;
    std::string easeType = "linear";
    vl::Ref<vl::GameObject> gameobjectToRotate;

protected:
    void DoPrepare() override;
    void DoAnimate() override;
};
