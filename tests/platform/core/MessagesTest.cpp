/*
 * Tests calling component methods by name. A component registers its handlers in Describe, and a
 * message sent to an object, up its parents or down its children finds them by name and argument.
 * Handlers write to a shared list, which shows who was reached and in what order. The fixture
 * builds a chain of root, mid and leaf with a listener on each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {

std::vector<std::string> gHeard;

class Listener : public Component {
public:
    static void Describe(Describer<Listener>& d) {
        // Two handlers share one name here; which one runs depends on whether the message carries
        // an argument.
        d.message("WrongAnswer", &Listener::WrongAnswer);
        d.message("WrongAnswer", &Listener::WrongAnswerFrom);
        d.message("CheckLevelCompletion", &Listener::Check);
        d.message("SetProgress", &Listener::SetProgress);
        d.message("ReadText", &Listener::ReadText);
    }
    void WrongAnswer() { gHeard.push_back(name() + ":WrongAnswer()"); }
    void WrongAnswerFrom(GameObject* zone) { gHeard.push_back(name() + ":WrongAnswer(" + (zone ? zone->name() : "null") + ")"); }
    // Returns a value although messages have no use for it, so handlers that are not void are
    // covered too.
    bool Check() { gHeard.push_back(name() + ":Check"); return true; }
    // to_string gives six decimals, so 0.5 becomes 0.500000 and is cut to 0.50.
    void SetProgress(float p) { gHeard.push_back(name() + ":SetProgress(" + std::to_string(p).substr(0, 4) + ")"); }
    // A coroutine handler: it should run up to the wait inside the send itself and finish in a
    // later frame.
    Routine ReadText() {
        gHeard.push_back(name() + ":ReadText start");
        co_await Wait(0.5f);
        gHeard.push_back(name() + ":ReadText end");
    }
};
VL_COMPONENT(Listener)

class Tracker : public Component {
public:
    static void Describe(Describer<Tracker>& d) { d.message("WrongAnswer", &Tracker::WrongAnswer); }
    void WrongAnswer() { gHeard.push_back(name() + ":Tracker"); }
};
VL_COMPONENT(Tracker)

}  // namespace

class Messages : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base SetUp, so each test starts from an empty list.
        gHeard.clear();
        root = GameObject::Create("root");
        mid = GameObject::Create("mid");
        leaf = GameObject::Create("leaf");
        mid->transform()->SetParent(root->transform());
        leaf->transform()->SetParent(mid->transform());
        for (GameObject* g : {root, mid, leaf}) g->AddComponent<Listener>();
    }
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
};

TEST_F(Messages, EveryAnsweringComponentReceivesAndTheOverloadFollowsTheArgument) {
    // Added after the listener, and so heard after it.
    root->AddComponent<Tracker>();
    EXPECT_TRUE(root->SendMessage("WrongAnswer"));
    EXPECT_TRUE(root->SendMessage("WrongAnswer", Value(leaf)));
    EXPECT_EQ(gHeard, (std::vector<std::string>{"root:WrongAnswer()", "root:Tracker", "root:WrongAnswer(leaf)", "root:Tracker"}))
        << "one-parameter handlers are preferred with an argument; parameterless ones take it too";
}

TEST_F(Messages, UpwardsAndBroadcastReachTheRightObjectsInOrder) {
    // The walk starts with the object itself and then goes up parent by parent.
    leaf->SendMessageUpwards("CheckLevelCompletion", Value(leaf));
    EXPECT_EQ(gHeard, (std::vector<std::string>{"leaf:Check", "mid:Check", "root:Check"}));
    gHeard.clear();
    GameObject* side = GameObject::Create("side");
    side->AddComponent<Listener>();
    side->transform()->SetParent(root->transform());
    // Goes depth first: mid's whole subtree is served before its sibling side.
    root->BroadcastMessage("SetProgress", Value(0.5f));
    EXPECT_EQ(gHeard, (std::vector<std::string>{"root:SetProgress(0.50)", "mid:SetProgress(0.50)",
                                                "leaf:SetProgress(0.50)", "side:SetProgress(0.50)"}));
}

TEST_F(Messages, MissingReceiverIsSilentUnlessRequired) {
    Log::ClearHistory();
    EXPECT_FALSE(root->SendMessage("NoSuchMethod"));
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "NoSuchMethod"));
    // The result is false either way; the option only adds the logged error.
    EXPECT_FALSE(root->SendMessage("NoSuchMethod", SendMessageOptions::RequireReceiver));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "SendMessage NoSuchMethod has no receiver!"));
}

TEST_F(Messages, DestroyedAndInactiveObjectsGetNothing) {
    // The object is not swept until a step, so the pointer is still valid, but it already takes no
    // messages.
    Object::Destroy(leaf);
    EXPECT_FALSE(leaf->SendMessage("WrongAnswer"));
    // Turning off mid also cuts off everything below it, which leaves only root to answer.
    mid->SetActive(false);
    root->BroadcastMessage("WrongAnswer");
    EXPECT_EQ(gHeard, (std::vector<std::string>{"root:WrongAnswer()"}));
}

TEST_F(Messages, RoutineHandlerStartsAsARoutine) {
    leaf->SendMessage("ReadText");
    EXPECT_EQ(gHeard, (std::vector<std::string>{"leaf:ReadText start"}));
    // 0.6 s passes the routine's 0.5 s wait.
    engine->StepSeconds(0.6);
    EXPECT_EQ(gHeard.back(), "leaf:ReadText end");
}

TEST_F(Messages, WrongArgumentTypeIsAnErrorNotACrash) {
    Log::ClearHistory();
    // The handler is found by name, but a string does not convert to its float, so it must not be
    // called.
    root->SendMessage("SetProgress", Value(std::string("lots")));
    EXPECT_TRUE(gHeard.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "SetProgress"));
}
