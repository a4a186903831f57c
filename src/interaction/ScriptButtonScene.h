#pragma once
// A button that opens one scene, once per scene load: on its widget's click,
// and on its collider's press (so it acts on the press itself) and click.
// The garden opens without overlay; tracing keeps the origin the account
// already had; any other scene is opened from the garden ("Main Menu").
#include <string>

#include "interaction/TransitionType.h"
#include "platform/core/Component.h"

class ScriptButtonScene : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptButtonScene>& d);

    std::string scene;
    TransitionType transition = TransitionType::NONE;
    bool clicked = false;

    void OpenLevel();
};
