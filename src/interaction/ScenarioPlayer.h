#pragma once
// Plays one talk at a time, action after action. The player carries nothing
// out itself: it hands each action to its receivers, looks once per frame
// (in its late step) whether the action is finished, repeats it or moves on,
// and the frame after the last action is done it sends the talk's tag back.
// An action of a kind nobody subscribed to, or of no kind the player
// dispatches, is finished at once, so a talk never waits on nobody.
#include <memory>
#include <string>
#include <vector>

#include "interaction/IScenarioReceiver.h"
#include "interaction/Scenario.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/InterfaceRef.h"

class ScenarioPlayer : public vl::Component {
public:
    static void Describe(vl::Describer<ScenarioPlayer>& d);

    using OnUpdate = vl::Event<>;
    using SkipScenario = vl::Event<std::string>;
    using EndScenario = vl::Event<std::string>;
    using PlayEvent = vl::Event<std::shared_ptr<ActionData>>;
    using PlayAnimation = vl::Event<std::shared_ptr<ActionData>>;
    using PlayMovie = vl::Event<std::shared_ptr<ActionData>>;
    using PlaySound = vl::Event<std::shared_ptr<ActionData>>;
    using PlayWait = vl::Event<std::shared_ptr<ActionData>>;

    std::shared_ptr<ActionData> currentAction;
    std::shared_ptr<Scenario> scenario;
    std::string scenarioTag;
    bool actionsFinished = false;
    bool scenarioFinished = false;
    bool DEBUG = false;

    OnUpdate onUpdate;
    SkipScenario skipScenario;
    EndScenario endScenario;
    PlayEvent playEvent;
    PlayAnimation playAnimation;
    PlayMovie playMovie;
    PlaySound playSound;
    PlayWait playWait;

    // Adds the receiver's eight operations; subscribing twice adds them twice.
    void Subscribe(IScenarioReceiver* receiver);
    // Removes the eight operations of the receiver's latest subscription.
    void UnSubscribe(IScenarioReceiver* receiver);
    // Starts a talk (an absent or empty one ends on the next frame), unless
    // that same talk is still under way.
    void PlayScenario(std::shared_ptr<Scenario> p_scenario, const std::string& p_tag);
    // Cuts the running talk short when it is skippable and named so (empty: any).
    bool Skip(const std::string& p_ScenarioName);
    // Stops at once; no end is sent.
    void FinishScenario();
    const std::string& GetScenarioTag() const { return scenarioTag; }

    void LateUpdate() override;

private:
    void PlayActions();
    void NextAction();
    void PlaySingleAction(const std::shared_ptr<ActionData>& action);
    void Verbose(const std::string& line) const;
    const std::vector<std::shared_ptr<ActionData>>* Actions() const;

    struct Subscription {
        vl::InterfaceRef<IScenarioReceiver> receiver;
        const IScenarioReceiver* identity;
        std::vector<vl::EventToken> tokens;
    };
    void Remove(const Subscription& s);
    void DropGoneReceivers();
    std::vector<Subscription> subscriptions_;
    // Where `currentAction` stands in the list (an action may appear twice).
    size_t currentIndex_ = 0;
    bool taken_ = false;
};
