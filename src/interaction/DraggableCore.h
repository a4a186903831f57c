#pragma once
// What the two draggables (ScriptDragAndDrop and the camera-bound
// DragAndDropStartingToRead) share: their state, the way home, the zones
// they are inside and the release's walk over them. Each keeps its own
// class and its own kind of drop type, so that a zone, which looks for
// ScriptDragAndDrop, never takes the other one.
#include <algorithm>
#include <vector>

#include "interaction/ScriptDropZone.h"
#include "platform/anim/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"

template <class DropType>
class DraggableCore : public vl::Component {
public:
    using DragStart = vl::Event<>;
    using DragEnd = vl::Event<>;
    using Dropped = vl::Event<>;
    using Restore = vl::Event<>;

    bool draggable = true;
    vl::Ref<ScriptDropZone> dropZone;
    int tagDragAndDrop = 0;
    bool restorePosition = false;
    float restorePositionTime = 2.f;
    float zOffsetOnDrag = 0.25f;
    DropType dropType = DropType::OnMouseRelease;
    vl::Ref<vl::GameObject> objectLinked;
    bool restoringPosition = false;
    vl::Vector3 startPosition;
    bool hasbeenclicked = false;
    vl::Vector3 offset;
    vl::Vector3 screenPoint;
    bool m_IsDragging = false;
    std::vector<vl::Ref<ScriptDropZone>> dropZonesEntered;
    DragStart OnDragStart;
    DragEnd OnDragEnd;
    Dropped OnDrop;
    Restore OnRestorePosition;

    template <class T>
    static void DescribeCore(vl::Describer<T>& d) {
        d.field("draggable", &T::draggable);
        d.field("tagDragAndDrop", &T::tagDragAndDrop);
        d.field("restorePosition", &T::restorePosition);
        d.field("restorePositionTime", &T::restorePositionTime);
        d.field("zOffsetOnDrag", &T::zOffsetOnDrag);
        d.field("dropType", &T::dropType);
        d.message("RestorePos", &T::RestorePos);
        d.message("CheckRestorePosition", &T::CheckRestorePosition);
        d.message("SetStartPosition", static_cast<void (T::*)(vl::Vector3)>(&T::SetStartPosition));
    }

    // Forgets its zone, becomes undraggable and goes home (at once or
    // gliding); with p_BecomeDraggable it is draggable again
    // restorePositionTime seconds later. The zone's own record stays.
    void Unlink(bool p_BecomeDraggable, bool p_RestorePositionInstantly) {
        objectLinked = nullptr;
        dropZone = nullptr;
        dropZonesEntered.clear();
        draggable = false;
        RestorePosition(p_RestorePositionInstantly);
        if (p_BecomeDraggable) StartRoutine(BecomeDraggableLater());
    }

    void RestorePosition(bool p_Instantly) {
        hasbeenclicked = false;
        if (p_Instantly) {
            // A snap still gliding would carry the object away from home again.
            vl::Tween::Stop(gameObject(), vl::TweenProperty::Position);
            Place(startPosition);
            restoringPosition = false;
            OnRestorePosition();
            return;
        }
        restoringPosition = true;
        vl::Tween::MoveTo(gameObject(), startPosition, restorePositionTime).Local(LocalMoves()).OnComplete("RestorePos");
    }

    void RestorePos() {
        restoringPosition = false;
        OnRestorePosition();
    }

    void CheckRestorePosition() {
        if (hasbeenclicked && restorePosition && !objectLinked) RestorePosition(false);
    }

    void EnterInZone(ScriptDropZone* p_dropZone) {
        if (!p_dropZone) return;
        if (dropType == DropType::OnMouseRelease) dropZonesEntered.push_back(p_dropZone);
        else p_dropZone->CheckMatching(gameObject());
    }

    void LeaveZone(ScriptDropZone* p_dropZone) {
        if (dropType != DropType::OnMouseRelease) return;
        auto it = std::find_if(dropZonesEntered.begin(), dropZonesEntered.end(),
                               [&](const vl::Ref<ScriptDropZone>& z) { return z.get() == p_dropZone; });
        if (it != dropZonesEntered.end()) dropZonesEntered.erase(it);
    }

    // A new home; the next failed drop or return goes there.
    void SetStartPosition(vl::Vector3 position) {
        startPosition = position;
        hasbeenclicked = true;
    }
    void SetStartPosition(float x, float y, float z) { SetStartPosition(vl::Vector3(x, y, z)); }
    void SetObjectLinked(vl::GameObject* go) { objectLinked = go; }
    vl::GameObject* GetObjectLinked() const { return objectLinked.get(); }
    void SetDropZone(ScriptDropZone* zone) {
        dropZone = zone;
        OnDrop();
    }
    bool IsDragging() const { return m_IsDragging; }

protected:
    // The start-up: the zone list, the home, and a body that only makes triggers happen.
    void StartCore() {
        dropZonesEntered.clear();
        startPosition = Position();
        auto* body = GetComponent<vl::Rigidbody>();
        if (!body) body = gameObject()->template AddComponent<vl::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        body->constraints = vl::RigidbodyConstraints::FreezePositionZ;
    }

    // The release, once the object stands back at its start depth.
    void ReleaseCore() {
        vl::Ref<vl::Component> self = this;
        OnDragEnd();
        if (!self) return;
        bool taken = false;
        if (dropType == DropType::OnMouseRelease) {
            // A copy: a zone that takes the object empties the list.
            auto zones = dropZonesEntered;
            for (auto& zone : zones)
                if (zone && zone->CheckMatching(gameObject())) {
                    taken = true;
                    break;
                }
        }
        if (!taken && self) CheckRestorePosition();
        if (self) m_IsDragging = false;
    }

    // Where the object stands, and how it is put somewhere: world by default.
    virtual vl::Vector3 Position() const { return transform()->position(); }
    virtual void Place(const vl::Vector3& p) { transform()->SetPosition(p); }
    virtual bool LocalMoves() const { return false; }

private:
    vl::Routine BecomeDraggableLater() {
        co_await vl::Wait(restorePositionTime);
        m_IsDragging = false;
        draggable = true;
    }
};
