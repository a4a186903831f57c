/*
 * Keeps each object's place in the hierarchy and derives world placement from it. Local values are
 * the stored ones; world getters walk the parent chain on every call, and world setters convert
 * back into the parent's space before storing. An object with a parent is listed in that parent's
 * children, and one without is listed in its scene's roots, so the sibling and attach code picks
 * between two lists. Re-parenting reads the world values, detaches, attaches, and then rebuilds
 * the local values.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/scene/Scene.h"

namespace vl {

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    // Its own rotation and scale do not move its origin, so the parent's matrix is enough.
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p;
}

Quaternion Transform::rotation() const {
    // Normalizing at each level stops rounding errors from growing down a deep chain.
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for local, the reverse of rotation().
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(const Vector3& d, bool worldSpace) {
    // A local step is turned by the world rotation but not scaled, so its length stays that of d
    // even under a scaled parent.
    if (worldSpace) SetPosition(position() + d);
    else SetPosition(position() + rotation() * d);
}

void Transform::Rotate(const Vector3& euler, bool worldSpace) {
    Quaternion q = Quaternion::Euler(euler);
    // The turn multiplies on the left for world axes and on the right for the object's own axes.
    if (worldSpace) SetRotation(q * rotation());
    else localRotation_ = (localRotation_ * q).normalized();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    // Each name is looked up among direct children only: "a/b" finds child "a", then "b" among the
    // children of "a". Dead objects are skipped and the first match wins. A missing name makes cur
    // null and ends the loop.
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->alive() && c->gameObject()->name() == seg) { next = c; break; }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path leaves cur at this object, which counts as not found.
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// Also gives 0 when there is no scene or the object is not listed, so 0 alone does not prove it
// comes first.
int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (parent_) {
        auto it = std::find(list.begin(), list.end(), this);
        return it == list.end() ? 0 : static_cast<int>(it - list.begin());
    }
    Scene* s = gameObject()->scene();
    if (!s) return 0;
    auto it = std::find(s->roots.begin(), s->roots.end(), gameObject());
    return it == s->roots.end() ? 0 : static_cast<int>(it - s->roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        // Relies on parent_ being set only while this object is in the parent's list. The index
        // counts places after the removal: in A, B, C, moving A to 1 gives B, A, C.
        list.erase(std::find(list.begin(), list.end(), this));
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else if (Scene* s = gameObject()->scene()) {
        auto& list = s->roots;
        auto it = std::find(list.begin(), list.end(), gameObject());
        if (it == list.end()) return;
        list.erase(it);
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, gameObject());
    }
}

// The huge index is clamped to the list's size, which is the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// An object counts as its own child here, which lets SetParent refuse both itself and its
// descendants.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Leaves scene_ and the object's own children alone. Until AttachTo runs, the object is in neither
// list.
void Transform::Detach() {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_ = nullptr;
    } else if (Scene* s = gameObject()->scene()) {
        auto& list = s->roots;
        list.erase(std::remove(list.begin(), list.end(), gameObject()), list.end());
    }
}

void Transform::SetSceneRecursive(Transform* t, Scene* scene) {
    t->gameObject()->scene_ = scene;
    for (Transform* c : t->children()) SetSceneRecursive(c, scene);
}

// Only adds, so the object must be detached first or it would be listed twice. A negative index
// appends here, while SetSiblingIndex clamps it to the front.
void Transform::AttachTo(Transform* p, int index) {
    if (p) {
        parent_ = p;
        auto& list = p->children_;
        if (index < 0 || index > static_cast<int>(list.size())) list.push_back(this);
        else list.insert(list.begin() + index, this);
        // Every object holds its own scene pointer, so the whole subtree has to be updated.
        SetSceneRecursive(this, p->gameObject()->scene());
    } else {
        parent_ = nullptr;
        Scene* s = gameObject()->scene();
        if (s) {
            auto& list = s->roots;
            if (index < 0 || index > static_cast<int>(list.size())) list.push_back(gameObject());
            else list.insert(list.begin() + index, gameObject());
        }
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
    // Read before Detach, because these values are computed through parent_.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Scene* keepScene = gameObject()->scene();
    Detach();
    if (!newParent) gameObject()->scene_ = keepScene;
    AttachTo(newParent);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
        // World scale 6 under a parent scale of 2 gives local 3; a parent scale of 0 gives 0
        // instead of a division by zero.
        auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    gameObject()->UpdateHierarchyActive(gameObject()->live_);
}

}  // namespace vl
