/*
 * Groups stateless helpers: child look-ups, number and vector adjustments, and a layout of objects
 * in lines. In the layout, ArrangeObjects fills a line as long as IsOk accepts the next object,
 * then hands it to PlaceObjects. All three measure through ColliderSize, so an object without a
 * collider takes no width.
 */
#include "services/Utilities.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/UILabel.h"

using vl::GameObject;

GameObject* Utilities::GetChildByName(GameObject* objet, const std::string& name) {
    if (!objet) return nullptr;
    for (GameObject* child : objet->childObjects())
        if (child && child->name() == name) return child;
    vl::Log::Warning("Utilities :: GetChildByName no child " + name + " in " + objet->name());
    return nullptr;
}

GameObject* Utilities::GetBrotherByName(GameObject* objet, const std::string& name) {
    // A null parent needs no test here, since GetChildByName answers null for it.
    return objet ? GetChildByName(objet->parentObject(), name) : nullptr;
}

GameObject* Utilities::GetChildByType(GameObject* objet, const std::string& type) {
    if (!objet) return nullptr;
    for (GameObject* child : objet->childObjects())
        if (child && child->GetComponent(type)) return child;
    vl::Log::Warning("Utilities :: GetChildByType no child with a " + type);
    return nullptr;
}

vl::Vector3 Utilities::ChangeVector3(vl::Vector3 vector, const std::string& axe, float newValue) {
    if (axe == "x") vector.x = newValue;
    else if (axe == "y") vector.y = newValue;
    else if (axe == "z") vector.z = newValue;
    return vector;
}

void Utilities::RestrictInBounds(int& variable, int min, int max) {
    if (variable < min) variable = min;
    else if (variable > max) variable = max;
}

float Utilities::TruncateToXDecimal(float number, int decimalNumber) {
    float scale = std::pow(10.0f, static_cast<float>(decimalNumber));
    // floor goes towards minus infinity: with one decimal, 1.29 gives 12 / 10 = 1.2.
    return std::floor(number * scale) / scale;
}

float Utilities::RoundToXDecimal(float number, int decimalNumber) {
    float scale = std::pow(10.0f, static_cast<float>(decimalNumber));
    // nearbyint follows the current rounding mode, whose default sends halves to the even
    // neighbour.
    return std::nearbyint(number * scale) / scale;
}

void Utilities::PrintListContent(const std::vector<std::string>& list) {
    std::string line = "ListContent = ";
    for (const auto& item : list) line += item + ", ";
    vl::Log::Info(line);
}


// The 3D collider is asked first and its depth dropped; the flat one counts only when there is no
// 3D one.
vl::Vector2 Utilities::ColliderSize(vl::GameObject* go) {
    if (!go) return {};
    if (auto* c = go->GetComponent<vl::Collider>()) {
        vl::Vector3 s = c->bounds().size;
        return {s.x, s.y};
    }
    if (auto* c = go->GetComponent<vl::Collider2D>()) {
        vl::Vector2 mn, mx;
        c->Box(mn, mx);
        return mx - mn;
    }
    return {};
}

float Utilities::IsOk(vl::GameObject* currentObject, float currentSize, float maxSize, float objectSeparatorSize,
                      bool isFirst) {
    // The first object of a line brings no separator. With 4 used, a separator of 1 and a limit of
    // 10, a width of 5 gives 10 and fits; a width of 6 gives -1.
    float width = ColliderSize(currentObject).x + (isFirst ? 0.f : objectSeparatorSize) + currentSize;
    return width > maxSize ? -1.f : width;
}

// totalSize must include the separators between the objects, as IsOk adds them up, or the line is
// off centre. The entries must not be null.
void Utilities::PlaceObjects(const std::vector<vl::GameObject*>& list, float totalSize, vl::GameObject* parent,
                             float objectSeparatorSize, float line, float lineSeparatorSize) {
    if (list.empty() || !parent) return;
    float h = ColliderSize(list.front()).y;
    vl::Vector3 p = parent->transform()->position();
    // x is the left edge of the next object, so each centre lies half a width further on.
    float x = p.x - totalSize / 2;
    for (vl::GameObject* go : list) {
        float w = ColliderSize(go).x;
        go->transform()->SetPosition({x + w / 2, p.y - (h + lineSeparatorSize) * line, p.z});
        x += w + objectSeparatorSize;
    }
}

void Utilities::ArrangeObjects(const std::vector<vl::GameObject*>& GOList, float maxSize, vl::GameObject* parent,
                               float objectSeparatorSize, float lineSeparatorSize) {
    std::vector<vl::GameObject*> current;
    float width = 0;
    int line = 0;
    for (vl::GameObject* go : GOList) {
        float w = IsOk(go, width, maxSize, objectSeparatorSize, current.empty());
        if (w < 0 && !current.empty()) {
            PlaceObjects(current, width, parent, objectSeparatorSize, static_cast<float>(line), lineSeparatorSize);
            current.clear();
            ++line;
            // Measured again as the first of its line, without the separator or the old width.
            w = IsOk(go, 0, maxSize, objectSeparatorSize, true);
        }
        if (w < 0) w = ColliderSize(go).x;  // too wide for any line: alone on its own
        current.push_back(go);
        width = w;
    }
    // The loop places a line only when the next object overflows it, so the last one is still
    // waiting here. An empty list ends in PlaceObjects' own test.
    PlaceObjects(current, width, parent, objectSeparatorSize, static_cast<float>(line), lineSeparatorSize);
}

void Utilities::RescaleLabelWithSize(vl::UILabel* label, float size, int step) {
    // A step of zero or less would never shrink the scale, and the loop below would not end.
    if (!label || step <= 0) return;
    vl::Transform* t = label->transform();
    vl::Vector3 s = t->localScale();
    // A printed width of 10 at scale 30 with size 250 and step 5 goes 300, 250, 200: reaching the
    // size exactly still shrinks. The loop also stops once the scale is no longer positive.
    while (s.x > 0 && label->printedSize().x * s.x >= size) {
        s.x -= static_cast<float>(step);
        s.y -= static_cast<float>(step);
    }
    t->SetLocalScale(s);
}
