/*
 * Keeps the word it is given and shows its text, or a blank label when either is missing.
 */
#include "wordbank/WordCell.h"

#include "platform/render/TextMesh.h"

VL_COMPONENT(WordCell)

void WordCell::Describe(vl::Describer<WordCell>& d) {
    d.field("label", &WordCell::label);
    d.field("statusLabel", &WordCell::statusLabel);
}

void WordCell::UpdateData(WordDataPtr word) {
    data = std::move(word);
    if (label) label->text = data ? data->word.value_or("") : "";
}
