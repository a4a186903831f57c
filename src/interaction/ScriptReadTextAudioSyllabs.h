#pragma once
// The read-aloud of exercise 5's syllable answers: a text taken from a label
// is said with the clip its syllable holder names, not with the label's text.
#include "interaction/ScriptReadText.h"

class ScriptReadTextAudioSyllabs : public ScriptReadText {
public:
    static void Describe(vl::Describer<ScriptReadTextAudioSyllabs>& d);

protected:
    bool LabelTextValue(const vl::UILabel& label, std::string& text) override;
};
