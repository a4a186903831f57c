#pragma once
// The shredder of the exercise levels: a creature whose mouth eats the word
// stickers that belong in it and spits back the others. It opens its mouth
// only once it has come into view; a refused sticker upsets it, and while it
// is upset the level's stickers cannot be dragged. It talks to its level by
// messages sent up the hierarchy, so any level that answers them can use it.
#include <memory>

#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace vl {
class Animation;
}

class Shredder : public vl::Component {
public:
    static void Describe(vl::Describer<Shredder>& d);
    using ActivateSticker = vl::Event<bool>;

    vl::Ref<ScriptDropZone> dropZone;
    float appearAfter = 1.f;
    std::shared_ptr<vl::AudioClip> Cut_Sound_Fx;
    std::shared_ptr<vl::AudioClip> Tongue_Sound_Fx;
    std::shared_ptr<vl::AudioClip> Sound_Fx;
    vl::RoutineHandle animShred;
    // False when the shredder gets upset, true once it has calmed down.
    ActivateSticker activateSticker;

    void Start() override;
    void OnShredderClic();
    // The eating zone took a sticker.
    void CheckDrop();
    // The refusing zone took a sticker.
    void CheckWrongDrop();
    // The eating zone's snap has ended.
    void CheckCompletion();

private:
    vl::Routine Appear();
    vl::Routine Cut();
    vl::Routine Upset();
    vl::Animation* Clips() const;
    void SetMouthOpen(bool open);
    void PlaySound(const std::shared_ptr<vl::AudioClip>& clip);
    // Seconds of a clip of the mouth's animation (0 when it has none).
    float ClipLength(const char* clip) const;
    vl::Ref<vl::AudioSource> audio_;
};

// The magnifying glass: grows while dragged, takes its drop size on a
// sticker and shrinks back when released or refused.
class MagGlass : public vl::Component {
public:
    static void Describe(vl::Describer<MagGlass>& d);

    float dragScale = 1.f;
    float dropScale = 1.f;
    float scaleTime = 0.f;
    vl::Vector3 defaultScale{1, 1, 1};

    void Start() override;
    void OnDragStart();
    void OnDragEnd();
    void OnPositionRestored() {}
    void OnDrop(vl::GameObject* sender);
    void OnWrongDrop() { OnDragEnd(); }
    // A glass level's wrong drop on the sticker zone `go`: the glass it holds
    // shrinks back and glides home, draggable again later; the zone is freed
    // and its word read aloud. False when `go` is no zone.
    static bool SendBackFrom(vl::GameObject* go);
    static vl::Routine ReturnHome(vl::Ref<ScriptDragAndDrop> drag);
    void CheckCompletion(vl::GameObject* go);

    // Scales `go` over `time` (at once when 0); a new change takes over from the running one.
    static void ScaleTo(vl::GameObject* go, const vl::Vector3& scale, float time);
    static vl::Vector3 Uniform(float s) { return vl::Vector3(s, s, s); }
};
