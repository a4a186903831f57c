#pragma once
// A shown word that knows its record: writes the word on the object's text
// meshes (small when it is long) and says it through the scene's talking
// character, or without one through the object's own audio source.
#include <memory>
#include <string>

#include "learner/WordData.h"
#include "platform/core/Component.h"

class ScriptHandleWordData : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptHandleWordData>& d);
    // A voice clip found after this long is not waited for.
    static constexpr float kLoadTimeout = 0.3f;

    WordDataPtr wordData;
    std::string characterTalkingTag;
    bool readTextOnChange = false;
    // A word of more characters than this is written small.
    int TextSizeToUseSmallFontSize = 10;
    int BigFontSize = 80;
    float BigCharacterSize = 0.02f;
    int SmallFontSize = 80;
    float SmallCharacterSize = 0.0175f;
    bool DEBUG = false;

    void SetWordData(WordDataPtr newWord, bool p_ChangeText);
    WordDataPtr GetWordData() const { return wordData; }
    vl::Routine ReadText();
    // Says the word; the character reports `animId` when its voice ends.
    vl::Routine ReadTextWithId(int animId);
    void OnMouseDown();

private:
    void ChangeText(const std::string& newText);
};
