#pragma once
// One row of the parents' word list.
#include "learner/WordData.h"
#include "platform/core/Component.h"

namespace vl {
class TextMesh;
}

class WordCell : public vl::Component {
public:
    static void Describe(vl::Describer<WordCell>& d);
    WordDataPtr data;
    vl::Ref<vl::TextMesh> label;
    vl::Ref<vl::TextMesh> statusLabel;
    void UpdateData(WordDataPtr word);
};
