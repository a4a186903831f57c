#pragma once
// Scene-object look-ups and number helpers.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vl {
class GameObject;
class UILabel;
}

class Utilities {
public:
    // The first direct child with that name; null (and a log line) when none.
    static vl::GameObject* GetChildByName(vl::GameObject* objet, const std::string& name);
    // The sibling with that name (the object itself when the name is its own).
    static vl::GameObject* GetBrotherByName(vl::GameObject* objet, const std::string& name);
    // The first direct child with a component of the named type; null (and a log line) when none.
    static vl::GameObject* GetChildByType(vl::GameObject* objet, const std::string& type);

    // `vector` with its "x", "y" or "z" replaced; unchanged for any other axis name.
    static vl::Vector3 ChangeVector3(vl::Vector3 vector, const std::string& axe, float newValue);
    static void RestrictInBounds(int& variable, int min, int max);
    static float TruncateToXDecimal(float number, int decimalNumber);
    // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static float RoundToXDecimal(float number, int decimalNumber);
    static void PrintListContent(const std::vector<std::string>& list);

    // Lays the objects out in lines centred under `parent`, each line at most
    // `maxSize` wide (widths and heights are the objects' colliders). An object
    // wider than `maxSize` stands alone on its own line.
    static void ArrangeObjects(const std::vector<vl::GameObject*>& GOList, float maxSize, vl::GameObject* parent,
                               float objectSeparatorSize, float lineSeparatorSize);
    // The line's width with the object added, or -1 when that exceeds maxSize.
    static float IsOk(vl::GameObject* currentObject, float currentSize, float maxSize, float objectSeparatorSize,
                      bool isFirst);
    // Places one line, centred on the parent's x, `line` steps below it.
    static void PlaceObjects(const std::vector<vl::GameObject*>& list, float totalSize, vl::GameObject* parent,
                             float objectSeparatorSize, float line, float lineSeparatorSize);
    // Shrinks the label by `step` of scale until its drawn width is below `size`.
    static void RescaleLabelWithSize(vl::UILabel* label, float size, int step);
    // Width and height of an object's collider (3D or flat); zero without one.
    static vl::Vector2 ColliderSize(vl::GameObject* go);
};
