#pragma once
// Scene-object look-ups and number helpers.
#include <string>
#include <vector>

#include "platform/core/Math.h"

class Utilities {
public:
    // `vector` with its "x", "y" or "z" replaced; unchanged for any other axis name.
    static vl::Vector3 ChangeVector3(vl::Vector3 vector, const std::string& axe, float newValue);
    static void RestrictInBounds(int& variable, int min, int max);
    static float TruncateToXDecimal(float number, int decimalNumber);
    // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static float RoundToXDecimal(float number, int decimalNumber);
    static void PrintListContent(const std::vector<std::string>& list);
};
