#pragma once
// Puts its object's renderer on the "Front" sorting layer (when asked) at a sorting order.
#include "platform/core/Component.h"

class SetFrontLayer : public vl::Component {
public:
    static void Describe(vl::Describer<SetFrontLayer>& d);
    static inline const char* kFrontLayer = "Front";

    bool onFrontLayer = false;
    int sortingOrder = 0;

    void Start() override { Set(onFrontLayer, sortingOrder); }
    void Set(bool pOnFrontLayer, int pSortingOrder);
};
