#pragma once
// Exercise 2, level 1: a balloon carrying a letter on a string. It grows
// while dragged with its string hidden, shrinks back when let go, and once on
// its sticker its string is tied there.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/LineRenderer.h"

class Balloon : public vl::Component {
public:
    static void Describe(vl::Describer<Balloon>& d);

    float dragScale = 1.f;
    float dropScale = 1.f;
    float scaleTime = 0.f;
    vl::Vector3 defaultScale{1, 1, 1};
    vl::Ref<vl::GameObject> balloonAnchor;
    vl::Ref<vl::GameObject> externalAnchor;
    vl::Ref<vl::LineRenderer> line;

    void Start() override;
    void Update() override;
    void OnDragStart();
    void OnDragEnd();
    void OnPositionRestored() {}
    void OnDrop(vl::GameObject* sender);
    // Ties the string to `anchor` and shows it.
    void TieTo(vl::GameObject* anchor);
};

// Exercise 2, level 1: the sticker a balloon carries away. When its balloon
// arrives the string is tied to it, it plays its flight clip and tells the
// level which word was matched, then that the answer was right.
class Fly : public vl::Component {
public:
    static void Describe(vl::Describer<Fly>& d);
    static constexpr const char* kFlyClip = "etiquettedrop_fly";

    vl::Ref<vl::GameObject> balloonAnchor;
    float stickerFlyDelay = 0.2f;

    void CheckDrop(vl::GameObject* go);
    void CheckCompletion(vl::GameObject* go);
    vl::Routine PlayAnimaterAfter(float time, vl::GameObject* go);

private:
    // The balloon linked to the zone on `go` (null when none).
    static Balloon* LinkedBalloon(vl::GameObject* go);
};
