#pragma once
// A shown text read aloud: the text is written on the object's text meshes
// and labels, and the clip named like it is said by the talking character of
// `characterTalkingTag`, or on the object's own audio source when the tag is
// empty or nobody carries it.
#include <string>

#include "platform/core/Component.h"

namespace vl {
class UILabel;
}

class ScriptReadText : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptReadText>& d);

    std::string textToPlay;
    std::string characterTalkingTag = "Character";
    bool readTextOnChange = false;

    // False when the object has no text to write on (nothing is read then).
    bool SetText(const std::string& text);
    const std::string& GetText() const { return textToPlay; }
    void ReadText() { ReadTextWithId(0); }
    // Reads once and returns at once; the character reports `animId` when its voice ends.
    void ReadTextWithId(int animId);

protected:
    bool ChangeText(const std::string& text);
    // The text to read when none was set: the first text mesh's, else the first label's.
    bool FindTextValue(std::string& text);
    // What a label found by FindTextValue says: its own text.
    virtual bool LabelTextValue(const vl::UILabel& label, std::string& text);
};
