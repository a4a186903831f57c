#pragma once
// A drop zone: takes a dragged object of its tag, links it, snaps it into
// place and tells `target` by two method names: `functionOnDrop` when the
// object is taken, `functionZoneFilled` when the snap has ended (both with
// the zone's object). Its 3D collider is made a trigger.
#include <string>

#include "platform/core/Component.h"

class ScriptDragAndDrop;

class ScriptDropZone : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptDropZone>& d);

    bool snapToPosition = true;
    vl::Ref<vl::GameObject> snapPosition;
    bool snapUseTime = true;
    // Seconds; a speed in units per second when snapUseTime is off.
    float snapTime = 2.f;
    int tagDragAndDrop = 0;
    bool snapScale = false;
    std::string functionZoneFilled;
    std::string functionOnDrop;
    vl::Ref<vl::GameObject> target;
    bool canLinkMoreThanOne = false;
    vl::Ref<vl::GameObject> objectLinked;
    bool DEBUG = false;

    void Start() override;
    // Asked by a draggable to take its object.
    virtual bool CheckMatching(vl::GameObject* other);
    void LinkObject(ScriptDragAndDrop* other);
    // The end of a snap.
    void Snap();
    void UnlinkObject() { objectLinked = nullptr; }
    vl::GameObject* GetObjectLinked() const { return objectLinked.get(); }

    void OnTriggerEnter(vl::Component* other);
    void OnTriggerExit(vl::Component* other);

protected:
    // Where a taken object goes: snapPosition, or the zone itself.
    vl::GameObject* Destination();
    // Links the object and sends functionOnDrop; true when the object is
    // left to glide onto the zone. Without snapToPosition the snap ends here.
    bool Take(ScriptDragAndDrop* d);
};
