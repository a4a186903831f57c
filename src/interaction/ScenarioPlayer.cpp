/*
 * Runs a talk as a small state machine driven by LateUpdate. PlayScenario resets the state and
 * dispatches the first action; after that each late step looks at the current action's isFinished
 * flag, which the receivers share through the pointer, and either waits, repeats or advances. Two
 * flags mark the end: actionsFinished when the list is used up, scenarioFinished once the end has
 * been announced or the talk was stopped. Receivers are reached only through events, and a
 * subscription holds the tokens needed to take them off again.
 */
#include "interaction/ScenarioPlayer.h"

#include <algorithm>

#include "platform/core/Log.h"

VL_COMPONENT(ScenarioPlayer)

void ScenarioPlayer::Describe(vl::Describer<ScenarioPlayer>& d) {
    d.field("DEBUG", &ScenarioPlayer::DEBUG);
    d.message("FinishScenario", &ScenarioPlayer::FinishScenario);
}

void ScenarioPlayer::Verbose(const std::string& line) const {
    if (DEBUG) vl::Log::Info(line);
}

void ScenarioPlayer::Subscribe(IScenarioReceiver* receiver) {
    if (!receiver) return;
    // The raw pointer is kept beside the reference as an identity: it is only compared in
    // UnSubscribe, never followed, so it may outlive the receiver.
    Subscription s{receiver, receiver, {}};
    vl::InterfaceRef<IScenarioReceiver> r = s.receiver;
    // A receiver that is a scene component and is destroyed without
    // unsubscribing is never called again.
    auto action = [r](void (IScenarioReceiver::*op)(std::shared_ptr<ActionData>)) {
        return [r, op](std::shared_ptr<ActionData> a) {
            if (IScenarioReceiver* p = r.get()) (p->*op)(std::move(a));
        };
    };
    // The order here is a contract with Remove, which takes the tokens off by index: 0 is
    // skipScenario, 7 is playWait. A new event needs the same place in both.
    s.tokens = {
        skipScenario.Add([r](std::string name) {
            if (IScenarioReceiver* p = r.get()) p->SkipScenario(std::move(name));
        }),
        onUpdate.Add([r] {
            if (IScenarioReceiver* p = r.get()) p->OnUpdate();
        }),
        endScenario.Add([r](std::string tag) {
            if (IScenarioReceiver* p = r.get()) p->EndScenario(std::move(tag));
        }),
        playEvent.Add(action(&IScenarioReceiver::PlayEvent)),
        playMovie.Add(action(&IScenarioReceiver::PlayMovie)),
        playAnimation.Add(action(&IScenarioReceiver::PlayAnimation)),
        playSound.Add(action(&IScenarioReceiver::PlaySound)),
        playWait.Add(action(&IScenarioReceiver::PlayWait)),
    };
    subscriptions_.push_back(std::move(s));
}

void ScenarioPlayer::Remove(const Subscription& s) {
    skipScenario.Remove(s.tokens[0]);
    onUpdate.Remove(s.tokens[1]);
    endScenario.Remove(s.tokens[2]);
    playEvent.Remove(s.tokens[3]);
    playMovie.Remove(s.tokens[4]);
    playAnimation.Remove(s.tokens[5]);
    playSound.Remove(s.tokens[6]);
    playWait.Remove(s.tokens[7]);
}

void ScenarioPlayer::UnSubscribe(IScenarioReceiver* receiver) {
    // Searches from the back so that the latest of several subscriptions goes first.
    for (auto it = subscriptions_.rbegin(); it != subscriptions_.rend(); ++it)
        if (it->identity == receiver) {
            Remove(*it);
            // A reverse iterator's base lies one element further on, so it is stepped once before
            // converting. With three entries and a match on the last, next(it).base() points at
            // index 2, the entry to erase.
            subscriptions_.erase(std::next(it).base());
            return;
        }
}

void ScenarioPlayer::DropGoneReceivers() {
    for (auto it = subscriptions_.begin(); it != subscriptions_.end();) {
        if (it->receiver) {
            ++it;
            continue;
        }
        Remove(*it);
        // Erasing moves the later entries down, so the loop goes on from the returned iterator and
        // does not step.
        it = subscriptions_.erase(it);
    }
}

// Gives null for both no talk and an empty one, so callers need one test and may take front() of
// the result.
const std::vector<std::shared_ptr<ActionData>>* ScenarioPlayer::Actions() const {
    return scenario && !scenario->Action.empty() ? &scenario->Action : nullptr;
}

void ScenarioPlayer::PlayScenario(std::shared_ptr<Scenario> p_scenario, const std::string& p_tag) {
    // Asking again for the running talk changes nothing, not even its tag. A null talk always
    // passes, and so does the same talk once it has finished.
    if (p_scenario && p_scenario == scenario && !scenarioFinished) return;
    actionsFinished = false;
    scenarioFinished = false;
    currentAction = nullptr;
    currentIndex_ = 0;
    taken_ = false;
    scenario = std::move(p_scenario);
    scenarioTag = p_tag;
    if (scenario) Verbose("ScenarioPlayer :: Scenario Start " + scenario->Name);
    PlayActions();
}

void ScenarioPlayer::PlayActions() {
    if (!Actions()) {
        if (scenario) Verbose("Trying to play an empty scenario");
        // Only the flag is set here; the next LateUpdate sends the end, so the caller has returned
        // before receivers hear of it.
        actionsFinished = true;
        return;
    }
    // The action objects are shared and keep their state from an earlier play, so without this
    // reset a replayed talk would run through as already finished.
    for (const auto& a : scenario->Action)
        if (a) {
            a->isFinished = false;
            a->currentOccurence = 1;
        }
    NextAction();
}

void ScenarioPlayer::NextAction() {
    const auto* list = Actions();
    if (!list) {
        vl::Log::Error("ScenarioPlayer :: NextAction :: action list is null or empty");
        return;
    }
    // taken_ tells "nothing played yet" from "at index 0", which the index alone cannot.
    if (!taken_) {
        taken_ = true;
        currentIndex_ = 0;
        currentAction = list->front();
        PlaySingleAction(currentAction);
        return;
    }
    // Reached for a repeat: LateUpdate has cleared the finished flag, so the same entry is
    // dispatched again without moving the index.
    if (currentAction && !currentAction->isFinished) {
        PlaySingleAction(currentAction);
        return;
    }
    // The action is done (or an empty entry was passed over): on to the next.
    if (currentIndex_ + 1 >= list->size()) {
        actionsFinished = true;
        return;
    }
    ++currentIndex_;
    currentAction = (*list)[currentIndex_];
    PlaySingleAction(currentAction);
}

void ScenarioPlayer::PlaySingleAction(const std::shared_ptr<ActionData>& action) {
    if (!action) {
        vl::Log::Error("ScenarioPlayer :: PlaySingleAction :: action null");
        return;
    }
    // Has to come before the empty test below: handlers of destroyed receivers would make the
    // event look served, and the action would never finish.
    DropGoneReceivers();
    PlayEvent* list = nullptr;
    // The first flag that is set wins, so an action marked as both event and sound goes out as an
    // event only.
    if (action->IsEvent) {
        Verbose("ScenarioPlayer :: PlayEvent : " + action->valueField());
        list = &playEvent;
    } else if (action->IsMovie) {
        Verbose("ScenarioPlayer :: PlayMovie : " + action->valueField());
        list = &playMovie;
    } else if (action->IsSound) {
        Verbose("ScenarioPlayer :: PlaySound : " + action->valueField());
        list = &playSound;
    } else if (action->IsWait) {
        Verbose("ScenarioPlayer :: PlayWait : " + action->valueField());
        list = &playWait;
    }
    // Nobody to carry it out (or nothing to carry out, as for an action marked
    // only as an animation): it is done, so the talk goes on.
    if (!list || list->empty()) {
        action->isFinished = true;
        return;
    }
    // Even a receiver that finishes the action during this call does not advance the talk; that
    // waits for the next LateUpdate.
    list->Invoke(action);
}

void ScenarioPlayer::LateUpdate() {
    if (scenarioFinished) return;
    DropGoneReceivers();
    if (actionsFinished) {
        // Set before the end is sent, so a receiver may start the next talk from inside its
        // EndScenario, even the same one, and the new state is not overwritten.
        scenarioFinished = true;
        Verbose("ScenarioPlayer :: Scenario finished");
        endScenario(scenarioTag);
        return;
    }
    // An empty entry counts as passed, so the talk moves beyond it.
    if (Actions() && (!currentAction || currentAction->isFinished)) {
        // currentOccurence starts at 1, so Repeat 3 gives three plays: 1 < 3 and 2 < 3 replay, 3 <
        // 3 fails and the talk moves on. Repeat 0 or 1 plays once.
        if (currentAction && currentAction->currentOccurence < currentAction->Repeat) {
            ++currentAction->currentOccurence;
            currentAction->isFinished = false;
        }
        NextAction();
    }
    // Sent also while no talk is set, but not in the frame that sends the end nor after it.
    onUpdate();
}

bool ScenarioPlayer::Skip(const std::string& p_ScenarioName) {
    if (scenario && !scenarioFinished && scenario->IsSkipable) {
        if (p_ScenarioName.empty() || p_ScenarioName == scenario->Name) {
            // Copied because clearing scenario below may release the object that holds the name.
            std::string name = scenario->Name;
            Verbose("ScenarioPlayer :: Skip Scenario " + name);
            currentAction = nullptr;
            currentIndex_ = 0;
            taken_ = false;
            scenario = nullptr;
            scenarioTag.clear();
            actionsFinished = false;
            scenarioFinished = false;
            // Sent last, when the state is already clean, so a receiver can start another talk
            // from its callback. No endScenario follows, since both finished flags are false and
            // there is no list.
            skipScenario(name);
            return true;
        }
        if (DEBUG) vl::Log::Warning("ScenarioPlayer :: try to skip another scenario that the one played");
        return false;
    }
    if (DEBUG) {
        if (scenario) vl::Log::Info("ScenarioPlayer :: try to skip a not skipable scenario (" + p_ScenarioName + ")");
        else vl::Log::Warning("ScenarioPlayer :: try to skip null scenario");
    }
    return false;
}

// LateUpdate returns at once from now on, so onUpdate stops too. The talk stays set, but
// PlayScenario accepts it again.
void ScenarioPlayer::FinishScenario() { scenarioFinished = true; }
