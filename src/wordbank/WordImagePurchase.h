#pragma once
// The picture of the word being bought in the purchase scene: the word's own,
// or the boy or girl picture for the child's first name.
#include "platform/core/Component.h"

class WordImagePurchase : public vl::Component {
public:
    static void Describe(vl::Describer<WordImagePurchase>& d);
    void Start() override;
};
