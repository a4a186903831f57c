#pragma once
// The wall of the coin store: when the store opens it fills its painting
// slots in order with the words the child may buy now, hides the slots left
// over and gives the child's own first name the girl or boy picture.
#include <vector>

#include "learner/NameData.h"
#include "platform/core/Component.h"

enum class OverridePainting;

class PaintingAvailable : public vl::Component {
public:
    static void Describe(vl::Describer<PaintingAvailable>& d);
    // A child with this name is nobody's name yet: it is never offered.
    static constexpr const char* kNoName = "Kid";

    std::vector<vl::Ref<vl::GameObject>> wordPainting;

    void Start() override;
    // The picture of the first name in slot `slot`: `known` is null for a name the bank lacks.
    static OverridePainting FirstNamePainting(const Gender* known, size_t slot);
};
