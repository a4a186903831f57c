#pragma once
// A small level sequencer that scene data may bind to buttons or clip
// events: it creates the levels of a list one after the other.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vl {
class Template;
}

class ExerciseController : public vl::Component {
public:
    static void Describe(vl::Describer<ExerciseController>& d);

    std::vector<std::shared_ptr<vl::Template>> Levels;
    std::shared_ptr<vl::Template> IntroLevel;
    int level = 1;
    vl::Ref<vl::GameObject> currentLevel;
    float ExDelay = 1;
    vl::Ref<vl::GameObject> BackButton;
    std::vector<vl::Ref<vl::GameObject>> ObjsDestroyEnd;
    std::string selection, selection2;

    bool HasFrameWork() const override { return false; }
    void InitializeLevel();
    vl::Routine IniLevel();
    void GoToNextLevel();
    void IntroLevelIni();
    void ExerciseEnd();
};
