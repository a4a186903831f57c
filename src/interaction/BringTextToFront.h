#pragma once
// Sets its renderer's sorting order and sorting layer id when it starts.
#include "platform/core/Component.h"

class BringTextToFront : public vl::Component {
public:
    static void Describe(vl::Describer<BringTextToFront>& d);

    int layer = 0;
    int SortingLayerID = 0;

    void Start() override;
};
