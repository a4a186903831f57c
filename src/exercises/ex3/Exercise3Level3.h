#pragma once
// Exercise 3, level 3, the last: three pictures, two of whose words hold the
// vowel. The child drags the good ones onto the zone; the intruder is
// refused with a "wrong" sound and no try counted. Once both good pictures
// are placed the intruder goes and the good words are read.
#include <string>
#include <vector>

#include "exercises/ex3/Exercise3Level.h"
#include "interaction/ScriptHandleWordData.h"

class Exercise3Level3 : public Exercise3Level {
public:
    static void Describe(vl::Describer<Exercise3Level3>& d);
    static constexpr int kGoodTag = 0;
    static constexpr int kIntruderTag = 1;

    std::vector<vl::Ref<vl::GameObject>> dragWords;
    std::string WordAnimMatched;
    std::string ReadAnimName;
    std::string vowel;
    bool m_Complete = false;

    void InitializeLevel() override;
    void onDrop(vl::GameObject* Word);
    void wrongAnswer(vl::GameObject* wrongDropZone);
    void CheckEndConditions();
    vl::Routine EndLevel();
    vl::Routine ReadWord(ScriptHandleWordData* wordHandler);

protected:
    void SwitchInteraction(bool enabled) override;
};
