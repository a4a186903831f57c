#pragma once
// What a scenario player hands its talk to. A receiver handed an action sets
// the action's `isFinished` once its work is done (at once, or later from a
// timed routine): the player never times an action out.
#include <memory>
#include <string>

#include "interaction/ActionData.h"

class IScenarioReceiver {
public:
    virtual ~IScenarioReceiver() = default;
    virtual void OnUpdate() = 0;
    virtual void PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) = 0;
    virtual void PlayMovie(std::shared_ptr<ActionData> p_ActionMovie) = 0;
    // Never called: no action is dispatched as an animation.
    virtual void PlayAnimation(std::shared_ptr<ActionData> p_ActionAnimation) = 0;
    virtual void PlaySound(std::shared_ptr<ActionData> p_ActionSound) = 0;
    virtual void PlayWait(std::shared_ptr<ActionData> p_ActionWait) = 0;
    virtual void SkipScenario(std::string scenarioName) = 0;
    virtual void EndScenario(std::string tag) = 0;
};
