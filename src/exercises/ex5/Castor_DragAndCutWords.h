#pragma once
// The circular saw of exercise 5's second level, one per plank. The child
// drags it across the cut line: each upward stroke that touches the wood
// digs the cut deeper (the chip emitter comes toward the left half); a hit
// on the wrong part bounces it and holds it still a moment. Deep enough, the
// two halves fall apart and each is reported to the level a second later.
#include <memory>
#include <string>

#include "exercises/ex5/CutWordReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace vl {
class AudioClip;
}

class Castor_DragAndCutWords : public vl::Component, public CutWordReceiver {
public:
    static void Describe(vl::Describer<Castor_DragAndCutWords>& d);

    vl::Ref<vl::GameObject> currentLevelManager;
    vl::Ref<vl::GameObject> leftText;
    vl::Ref<vl::GameObject> rightText;
    vl::Ref<vl::GameObject> pivot1;
    vl::Ref<vl::GameObject> pivot2;
    vl::Ref<vl::GameObject> woodCutParticles;
    float reactionForce = 1;
    vl::Vector3 vectorForMouseX{1, 0, 0};
    vl::Vector3 vectorForMouseY{0, 1, 0};
    vl::Vector2 threshold{-0.8f, 0.8f};
    std::string wrongCutSoundName = "ex5_circularsaw_rippingwood";
    std::shared_ptr<vl::AudioClip> wrongCutSound;
    float startDistance = 0;
    bool isCutted = false;
    vl::Quaternion pivot1EndRotation;
    vl::Quaternion pivot2EndRotation;
    vl::Vector3 objectDisp;
    vl::Vector3 lastObjectPosition;
    vl::Vector3 lastMousePosition;
    bool dispLocked = false;
    float translationSpeed = 1;
    float lockTime = 0.5f;
    float fallForce = 100;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void SetWordCuttedParts(const std::string& left, const std::string& right) override;
    void Moving();
    // The saw's move by the pointer's world move, kept inside its box.
    void MoveBy(vl::Vector3 d);
    // An upward stroke of `up` world units through the cut.
    void GoodCollision(float up);
    void GoodCollisionDetected(vl::Value collision);
    void GoodCollisionExit(vl::Value collision);
    void WrongCollisionDetected(vl::Value collision);
    void WrongHit(vl::Vector3 contactNormal);
    // Distance of the chips to the left half over the starting distance.
    float CutRatio() const;

private:
    void Cut();
    void PrepareFalling(vl::GameObject* half, vl::Vector3 force);
    void PlayWrongCutSound();
    vl::Routine LockDisplacement();
    vl::Vector3 PointerWorld(const vl::Vector3& screen) const;
};
