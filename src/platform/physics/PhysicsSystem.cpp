/*
 * Moves the bodies on each fixed step, then finds touching collider pairs and reports them to
 * their objects as messages. Step3D and Step2D each build the current set of pairs and compare it
 * with the set kept from the previous step: pairs that vanished get an exit, new ones an enter and
 * the rest a stay. The kept set is replaced only after all reports are sent. Nothing here pushes
 * colliders apart; the contacts are only reported.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"

namespace vl {
namespace {

// Whether a and b touch, with the contact as seen from a.
bool Touching(const Collider* a, const Collider* b, ContactPoint& contact) {
    // The world boxes reject distant pairs cheaply, and the box-box case below relies on them
    // overlapping.
    Bounds ba = a->bounds(), bb = b->bounds();
    if (!BoundsOverlap(ba, bb)) return false;
    auto* sa = dynamic_cast<const SphereCollider*>(a);
    auto* sb = dynamic_cast<const SphereCollider*>(b);
    if (sa && sb) {
        Vector3 ca = sa->worldCenter(), cb = sb->worldCenter();
        if (Vector3::Distance(ca, cb) > sa->worldRadius() + sb->worldRadius()) return false;
        // Spheres with the same centre have no direction between them, so up is used instead of
        // normalizing a zero vector.
        Vector3 n = (ca - cb).sqrMagnitude() > 1e-12f ? (ca - cb).normalized() : Vector3{0, 1, 0};
        // The point lies on b's surface facing a, and n points from b to a, as the receiver a
        // expects.
        contact = {cb + n * sb->worldRadius(), n};
        return true;
    }
    if (sa || sb) {
        const SphereCollider* s = sa ? sa : sb;
        const Collider* box = sa ? b : a;
        Vector3 c = s->worldCenter();
        Vector3 onBox = box->ClosestPoint(c);
        Vector3 away = c - onBox;
        // A sphere centre inside the box gives a zero away, which passes this test as touching.
        if (away.sqrMagnitude() > s->worldRadius() * s->worldRadius()) return false;
        // From the box towards the sphere; turned when a is the box.
        Vector3 n = away.sqrMagnitude() > 1e-12f ? away.normalized() : (c - box->bounds().center).normalized();
        contact = {onBox, sa ? n : -n};
        return true;
    }
    // Boxes: the axis of least overlap separates them.
    Vector3 amin = ba.min(), amax = ba.max(), bmin = bb.min(), bmax = bb.max();
    Vector3 overlapMin{std::max(amin.x, bmin.x), std::max(amin.y, bmin.y), std::max(amin.z, bmin.z)};
    Vector3 overlapMax{std::min(amax.x, bmax.x), std::min(amax.y, bmax.y), std::min(amax.z, bmax.z)};
    // For 2-unit boxes at x = 0 and x = 1.5 the overlap is 0.5 by 2 by 2. X is the smallest, d.x
    // is -1.5, so a gets the normal (-1, 0, 0) and the point is at x = 0.75.
    Vector3 size = overlapMax - overlapMin;
    Vector3 d = ba.center - bb.center;
    contact.point = (overlapMin + overlapMax) * 0.5f;
    // Ties go to x, then y, so equal overlaps give the same axis each step.
    if (size.x <= size.y && size.x <= size.z) contact.normal = {d.x < 0 ? -1.f : 1.f, 0, 0};
    else if (size.y <= size.z) contact.normal = {0, d.y < 0 ? -1.f : 1.f, 0};
    else contact.normal = {0, 0, d.z < 0 ? -1.f : 1.f};
    return true;
}

// Compares the plane boxes only, so a circle or a turned rectangle touches with the corners of its
// box too. Depth is not considered.
bool Touching2D(const Collider2D* a, const Collider2D* b) {
    Vector2 amin, amax, bmin, bmax;
    a->Box(amin, amax);
    b->Box(bmin, bmax);
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y;
}

// The collider's object, and its body's object when that is another one.
void Send(Component* c, Component* body, const std::string& message, const Value& arg) {
    Ref<GameObject> own = c->gameObject();
    // Both objects are held as Refs before the first message, because its handler may destroy
    // either one. The body's object is left null when it is the collider's own, which keeps the
    // message from arriving twice.
    Ref<GameObject> bodyObject = body && body->gameObject() != c->gameObject() ? body->gameObject() : nullptr;
    if (own) own->SendMessage(message, arg);
    if (bodyObject) bodyObject->SendMessage(message, arg);
}

Collision MakeCollision(Collider* other, Rigidbody* mine, const ContactPoint& contact) {
    Collision c;
    c.collider = other;
    c.gameObject = other->gameObject();
    Rigidbody* otherBody = other->attachedRigidbody();
    c.rigidbody = otherBody;
    Vector3 v1 = mine ? mine->velocity : Vector3{}, v2 = otherBody ? otherBody->velocity : Vector3{};
    // The velocity is that of the receiver as seen from the other side; a side without a body
    // counts as standing still. At 3 against -1 along x, the receiver reads 4.
    c.relativeVelocity = v1 - v2;
    c.contacts.push_back(contact);
    return c;
}

template <class K, class T>
K KeyOf(T* a, T* b) {
    const ObjectControl* x = a->control().get();
    const ObjectControl* y = b->control().get();
    // Ordering the two control pointers gives a pair the same key whichever collider comes first
    // in the list.
    return x < y ? K{x, y} : K{y, x};
}

}  // namespace

void PhysicsSystem::OnSceneUnloading() {
    // Forgetting the pairs here means the next step sends no exits for them, and pairs still
    // touching then count as new.
    contacts3_.clear();
    contacts2_.clear();
}

double PhysicsSystem::SecondsUntilWork() const {
    // Bodies move and touching pairs report every fixed step.
    if (!contacts3_.empty() || !contacts2_.empty()) return 0;
    for (Rigidbody* r : GameObject::FindObjectsOfType<Rigidbody>())
        if (r->isActiveAndEnabled()) return 0;
    for (Rigidbody2D* r : GameObject::FindObjectsOfType<Rigidbody2D>())
        if (r->isActiveAndEnabled()) return 0;
    return kNoWork;
}

void PhysicsSystem::OnFixedStep() {
    // All bodies move before any pair is tested, so contacts reflect where everything ends up in
    // this step.
    float dt = Time::fixedDeltaTime;
    for (Rigidbody* r : GameObject::FindObjectsOfType<Rigidbody>())
        if (r->isActiveAndEnabled()) r->Integrate(dt);
    for (Rigidbody2D* r : GameObject::FindObjectsOfType<Rigidbody2D>())
        if (r->isActiveAndEnabled()) r->Integrate(dt);
    Step3D();
    Step2D();
}

void PhysicsSystem::Step3D() {
    std::vector<Collider*> live;
    for (Collider* c : Collider::All())
        if (c->hittable()) live.push_back(c);
    // The map answers whether a pair still touches; the list beside it keeps the contact points
    // and the order in which pairs were found.
    std::map<Key, Contact3> now;
    std::vector<std::pair<Contact3, ContactPoint>> touching;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            Collider* a = live[i];
            Collider* b = live[j];
            Rigidbody* ra = a->attachedRigidbody();
            Rigidbody* rb = b->attachedRigidbody();
            // At least one side needs an active body. Two colliders without one, such as a wall
            // and a floor, do not report.
            if ((!ra || !ra->isActiveAndEnabled()) && (!rb || !rb->isActiveAndEnabled())) continue;
            // Parts of the same body do not report touching each other.
            if (ra && ra == rb) continue;
            if (Physics::IsIgnored(a->gameObject(), b->gameObject(), a, b)) continue;
            ContactPoint cp;
            if (!Touching(a, b, cp)) continue;
            // One trigger is enough to make the whole pair a trigger contact, which carries no
            // contact point.
            Contact3 c{a, b, a->isTrigger || b->isTrigger};
            now[KeyOf<Key>(a, b)] = c;
            touching.emplace_back(c, cp);
        }
    // Ended contacts first, then new and continuing ones.
    for (auto& [key, old] : contacts3_) {
        if (now.count(key)) continue;
        Collider* a = old.a.get();
        Collider* b = old.b.get();
        if (!a || !b) continue;  // a destroyed side reports nothing
        // The kind recorded on the last touching step decides the message, even if isTrigger has
        // changed since.
        if (old.trigger) {
            Send(a, a->attachedRigidbody(), "OnTriggerExit", Value(static_cast<Component*>(b)));
            Send(b, b->attachedRigidbody(), "OnTriggerExit", Value(static_cast<Component*>(a)));
        } else {
            // The shapes no longer touch, so the midpoint between their box centres stands in for
            // a contact and the normal is left at its default.
            ContactPoint cp{(a->bounds().center + b->bounds().center) * 0.5f, {}};
            Send(a, a->attachedRigidbody(), "OnCollisionExit", Value::Any(MakeCollision(b, a->attachedRigidbody(), cp)));
            Send(b, b->attachedRigidbody(), "OnCollisionExit", Value::Any(MakeCollision(a, b->attachedRigidbody(), cp)));
        }
    }
    for (auto& [c, cp] : touching) {
        Collider* a = c.a.get();
        Collider* b = c.b.get();
        if (!a || !b) continue;  // destroyed by an earlier report
        // Looks in the previous step's pairs, which is why contacts3_ must stay as it was until
        // the reports are done.
        bool isNew = !contacts3_.count(KeyOf<Key>(a, b));
        if (c.trigger) {
            const char* m = isNew ? "OnTriggerEnter" : "OnTriggerStay";
            Send(a, a->attachedRigidbody(), m, Value(static_cast<Component*>(b)));
            if (b && a) Send(b, b->attachedRigidbody(), m, Value(static_cast<Component*>(a)));
        } else {
            const char* m = isNew ? "OnCollisionEnter" : "OnCollisionStay";
            // The normal was worked out as seen from a; b gets it reversed so that it points
            // towards b.
            ContactPoint mirrored{cp.point, -cp.normal};
            Send(a, a->attachedRigidbody(), m, Value::Any(MakeCollision(b, a->attachedRigidbody(), cp)));
            if (b && a) Send(b, b->attachedRigidbody(), m, Value::Any(MakeCollision(a, b->attachedRigidbody(), mirrored)));
        }
    }
    // The current pairs become the past for the next step.
    contacts3_ = std::move(now);
}

void PhysicsSystem::Step2D() {
    std::vector<Collider2D*> live;
    for (Collider2D* c : Collider2D::All())
        if (c->hittable()) live.push_back(c);
    std::map<Key, Contact2> now;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            Collider2D* a = live[i];
            Collider2D* b = live[j];
            // Only pairs with a trigger are followed in 2D; two solid colliders send no messages.
            if (!a->isTrigger && !b->isTrigger) continue;
            auto* ra = a->GetComponentInParent<Rigidbody2D>();
            auto* rb = b->GetComponentInParent<Rigidbody2D>();
            // One body on either side is enough here, and its mere presence counts, whether or not
            // it is enabled.
            if (!ra && !rb) continue;
            if (ra && ra == rb) continue;
            if (Physics::IsIgnored(a->gameObject(), b->gameObject(), a, b)) continue;
            if (Touching2D(a, b)) now[KeyOf<Key>(a, b)] = {a, b};
        }
    for (auto& [key, old] : contacts2_) {
        // A pair with a destroyed side is dropped without an exit to the survivor.
        if (now.count(key) || !old.a || !old.b) continue;
        Send(old.a.get(), nullptr, "OnTriggerExit2D", Value(static_cast<Component*>(old.b.get())));
        // Both sides are looked at again, since the first handler may have destroyed one of them.
        if (old.a && old.b) Send(old.b.get(), nullptr, "OnTriggerExit2D", Value(static_cast<Component*>(old.a.get())));
    }
    for (auto& [key, c] : now) {
        if (!c.a || !c.b) continue;
        const char* m = contacts2_.count(key) ? "OnTriggerStay2D" : "OnTriggerEnter2D";
        // With no body passed, only the collider's own object hears 2D messages, not a parent that
        // holds the body.
        Send(c.a.get(), nullptr, m, Value(static_cast<Component*>(c.b.get())));
        if (c.a && c.b) Send(c.b.get(), nullptr, m, Value(static_cast<Component*>(c.a.get())));
    }
    contacts2_ = std::move(now);
}

VL_ENGINE_SYSTEM(PhysicsSystem, 30)

}  // namespace vl
