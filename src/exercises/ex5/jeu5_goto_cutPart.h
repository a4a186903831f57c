#pragma once
// Brings the cut scene "scene_jeu5_b" into the running scene, in the
// background, and hands its saw the two halves of a word.
#include <string>

#include "platform/core/Component.h"

class jeu5_goto_cutPart : public vl::Component {
public:
    static void Describe(vl::Describer<jeu5_goto_cutPart>& d);
    static constexpr const char* cutSceneName = "scene_jeu5_b";
    // The component type of the cut scene's saw.
    static constexpr const char* sawType = "Castor_DragAndCutWords";

    void GotoCutPart(const std::string& left, const std::string& right);

private:
    vl::Routine LoadCutScene(std::string left, std::string right);
};
