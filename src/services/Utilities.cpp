#include "services/Utilities.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using vl::GameObject;

GameObject* Utilities::GetChildByName(GameObject* objet, const std::string& name) {
    if (!objet) return nullptr;
    for (GameObject* child : objet->childObjects())
        if (child && child->name() == name) return child;
    vl::Log::Warning("Utilities :: GetChildByName no child " + name + " in " + objet->name());
    return nullptr;
}

GameObject* Utilities::GetBrotherByName(GameObject* objet, const std::string& name) {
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
    return std::floor(number * scale) / scale;
}

float Utilities::RoundToXDecimal(float number, int decimalNumber) {
    float scale = std::pow(10.0f, static_cast<float>(decimalNumber));
    return std::nearbyint(number * scale) / scale;
}

void Utilities::PrintListContent(const std::vector<std::string>& list) {
    std::string line = "ListContent = ";
    for (const auto& item : list) line += item + ", ";
    vl::Log::Info(line);
}
