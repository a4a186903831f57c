// The parents' gates on the stepped clock: the multiplication gate's
// questions, tries and callback, the equation popup's three tries and what
// it quietens and blocks, and the buttons that must be held for 3 s.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "interaction/ScriptProgressBar.h"
#include "parents/ButtonHold.h"
#include "parents/EquationPopup.h"
#include "parents/MenuEquation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/ui/UILabel.h"
#include "support/ContentFixture.h"

using vl::GameObject;

// Counts the messages it receives, so a test can tell a single delivery from none or a repeated
// one.
class HoldProbe : public vl::Component {
public:
    // Senders hold the message as the text "Done", so the method has to be registered under that
    // name to be reached.
    static void Describe(vl::Describer<HoldProbe>& d) { d.message("Done", &HoldProbe::Done); }
    void Done() { ++calls; }
    int calls = 0;
};
VL_COMPONENT(HoldProbe)

namespace {
class Gates : public ContentEngineTest {
protected:
    template <class T>
    T* Place(const char* key) {
        // The frame after placing lets the new object go through its first update before a test
        // uses it. The result is null if the component is not on the template's root object.
        GameObject* go = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>(key));
        engine->StepFrames(1);
        return go->GetComponent<T>();
    }
    static std::string Typed(MenuEquation* gate) { return gate->txtAnswer1->text + gate->txtAnswer2->text; }
    static void Type(MenuEquation* gate, int number) {
        // Always enters two digits, tens first: 51 is 5 then 1, and a number below ten would start
        // with a 0.
        gate->EnterAnswer(number / 10);
        gate->EnterAnswer(number % 10);
    }
};
}  // namespace

TEST_F(Gates, TheMultiplicationGateAsksExactlyItsTwentyNinePairsAlike) {
    std::set<std::pair<int, int>> askable;
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b)
            if (MenuEquation::IsAskable(a, b)) askable.insert({a, b});
    EXPECT_EQ(askable.size(), 29u);
    EXPECT_FALSE(MenuEquation::IsAskable(2, 5)) << "product below 15";
    EXPECT_FALSE(MenuEquation::IsAskable(6, 7)) << "sum above 12";
    EXPECT_TRUE(MenuEquation::IsAskable(3, 5));
    EXPECT_TRUE(MenuEquation::IsAskable(9, 3));

    auto* gate = Place<MenuEquation>("Prefabs/Parents/MenuEquation");
    // A fixed seed makes the draws, and so the counts below, the same on each run.
    vl::Random::Seed(11);
    std::map<std::pair<int, int>, int> drawn;
    // 5800 draws over 29 pairs average 200 each. The spread of such a count is about 14, so the
    // floor of 120 leaves ample room for chance but still catches a pair that is clearly favoured
    // less.
    for (int i = 0; i < 5800; ++i) {
        gate->Show(nullptr);
        ++drawn[{gate->number1, gate->number2}];
        ASSERT_EQ(gate->answer, std::to_string(gate->number1 * gate->number2));
    }
    EXPECT_EQ(drawn.size(), 29u);
    for (const auto& [pair, n] : drawn) {
        EXPECT_TRUE(askable.count(pair)) << pair.first << " x " << pair.second;
        EXPECT_GT(n, 120) << "about 200 each";
    }
}

TEST_F(Gates, WrongAnswersClearForAnotherTryAndTheRightOneCallsBackOnceAfterTheBlink) {
    auto* gate = Place<MenuEquation>("Prefabs/Parents/MenuEquation");
    EXPECT_FALSE(gate->majorCollider->enabled()) << "placed closed";
    int calls = 0;
    // The gate keeps this callback after it closes and uses it again for the back key, so the
    // counter it refers to has to live until the end of the test.
    gate->Show([&] { ++calls; });
    EXPECT_TRUE(gate->majorCollider->enabled());
    // The drawn question is replaced by a known one. The answer is a stored text, so it is set
    // together with the two factors.
    gate->number1 = 3;
    gate->number2 = 5;
    gate->answer = "15";
    // Six wrong tries in a row show that this gate has no limit, unlike the equation popup, which
    // closes at the third.
    for (int tries = 0; tries < 6; ++tries) {
        Type(gate, 51);
        EXPECT_TRUE(gate->imgError->activeSelf()) << "51 is not 15";
        engine->StepSeconds(0.5);
        EXPECT_FALSE(gate->imgError->activeSelf());
        EXPECT_EQ(Typed(gate), "");
        EXPECT_EQ(gate->answer, "15") << "the same question, try after try";
    }
    Type(gate, 15);
    EXPECT_TRUE(gate->imgSuccess->activeSelf());
    gate->EnterAnswer(1);
    gate->EnterAnswer(5);
    // The callback has to come between 1.15 s and 1.25 s after the right answer.
    engine->StepSeconds(1.15);
    EXPECT_EQ(calls, 0) << "the blink first";
    engine->StepSeconds(0.1);
    EXPECT_EQ(calls, 1) << "digits typed during the blink are not checked again";
    EXPECT_FALSE(gate->IsShown());
    EXPECT_FALSE(gate->majorCollider->enabled());
    engine->StepSeconds(0.6);
    EXPECT_FLOAT_EQ(gate->popup->transform()->localScale().x, 0.f);
    EXPECT_TRUE(gate->gameObject()->activeSelf()) << "the gate stays, for the back key";

    // The back key: a new question, with the last callback.
    vl::InputSystem::Current()->InjectKey(vl::KeyCode::Escape, true);
    // A frame passes with the key down and another with it up, so the gate sees one complete
    // press.
    engine->StepFrames(1);
    vl::InputSystem::Current()->InjectKey(vl::KeyCode::Escape, false);
    engine->StepFrames(1);
    EXPECT_TRUE(gate->IsShown());
    EXPECT_TRUE(MenuEquation::IsAskable(gate->number1, gate->number2));
    // This question was drawn at random, so the answer is worked out from its factors.
    Type(gate, gate->number1 * gate->number2);
    engine->StepSeconds(1.3);
    EXPECT_EQ(calls, 2);
}

TEST_F(Gates, TheEquationPopupNeverAsksThreeTimesThreeAndClosesAtTheThirdWrongAnswer) {
    auto* popup = Place<EquationPopup>("Prefabs/Parents/EquationPopup");
    vl::Random::Seed(5);
    std::set<std::string> asked;
    for (int i = 0; i < 2000; ++i) {
        popup->GenerateNewEquation();
        asked.insert(popup->mEquation->text);
        ASSERT_NE(popup->mEquation->text, "3 X 3 = ");
        ASSERT_GE(popup->mTotal, 12);
        ASSERT_LE(popup->mTotal, 36);
    }
    EXPECT_EQ(asked.size(), 15u) << "3 x 4..6 and 4..6 x 3..6";
    EXPECT_TRUE(asked.count("3 X 4 = "));

    // The popup is switched off while its lists are filled because it quietens and blocks at the
    // moment it becomes active.
    popup->gameObject()->SetActive(false);
    GameObject* music = GameObject::Create("Music");
    auto* source = music->AddComponent<vl::AudioSource>();
    source->volume = 0.8f;
    GameObject* garden = GameObject::Create("Garden");
    auto* area = garden->AddComponent<vl::BoxCollider>();
    popup->mAudioSourcesToMute = {source};
    popup->mColliderToDeactivate = {garden};
    popup->gameObject()->SetActive(true);
    // The volume drops to a tenth of what it was, 0.8 to 0.08, and the original value has to be
    // remembered for closing.
    EXPECT_FLOAT_EQ(source->volume, 0.08f);
    EXPECT_FALSE(area->enabled());
    EXPECT_TRUE(popup->mCollisionFilter->activeSelf());
    std::string question = popup->mEquation->text;
    for (int wrong = 1; wrong <= 3; ++wrong) {
        // Two presses of 1 make 11, below the smallest total of 12, so the answer is wrong
        // whichever question was drawn.
        popup->ButtonClicked(1);
        popup->ButtonClicked(1);
        popup->ButtonClicked(2);  // while the wrong answer sounds: not counted
        engine->StepSeconds(1);
        EXPECT_EQ(popup->mErrorCounter, wrong);
        EXPECT_EQ(popup->gameObject()->activeSelf(), wrong < 3) << wrong;
        if (wrong < 3) EXPECT_EQ(popup->mEquation->text, question);
    }
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_TRUE(area->enabled());
    EXPECT_FALSE(popup->mCollisionFilter->activeSelf());

    // Opened again: a right answer sends its message and closes it.
    auto* probe = garden->AddComponent<HoldProbe>();
    popup->mTarget = garden;
    popup->mMessage = "Done";
    popup->gameObject()->SetActive(true);
    // Opening starts a fresh count, so the three errors that closed the popup before do not carry
    // over.
    EXPECT_EQ(popup->mErrorCounter, 0);
    popup->ButtonClicked(popup->mTotal / 10);
    popup->ButtonClicked(popup->mTotal % 10);
    engine->StepSeconds(1.5);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(Gates, AHoldButtonActsAfterThreeHeldSecondsAndDrainsQuicklyWhenLetGo) {
    GameObject* target = GameObject::Create("Target");
    auto* probe = target->AddComponent<HoldProbe>();
    GameObject* go = GameObject::Create("Hold");
    GameObject* bar = GameObject::Create("Bar");
    auto* progress = bar->AddComponent<ScriptProgressBar>();
    auto* hold = go->AddComponent<ButtonHoldLogin>();
    hold->progressBar = progress;
    hold->SendMessageGo = target;
    hold->SendMessageFunction = "Done";
    engine->StepFrames(1);

    hold->OnMouseDown();
    engine->StepSeconds(2);
    // The bar fills in three seconds, so two seconds give two thirds. The tolerance allows for the
    // length of a frame.
    EXPECT_NEAR(progress->progress, 2.f / 3.f, 0.02f);
    hold->OnMouseUp();
    engine->StepSeconds(0.1);
    // Emptying two thirds in about 0.13 s is roughly five full bars a second, so after 0.1 s a
    // little is still left.
    EXPECT_GT(progress->progress, 0.f);
    engine->StepSeconds(0.05);
    EXPECT_FLOAT_EQ(progress->progress, 0.f) << "empty about 0.13 s after letting go";

    // OnPress(true) starts a hold just as OnMouseDown does.
    hold->OnPress(true);
    engine->StepFrames(1);
    EXPECT_LT(progress->progress, 0.02f) << "a new hold starts from nothing";
    hold->OnMouseExit();
    engine->StepSeconds(0.5);
    hold->OnMouseDown();
    // 2.9 s stays short of the three seconds and the next 0.2 s crosses them. Had time from the
    // abandoned hold been kept, the message would already have been sent.
    engine->StepSeconds(2.9);
    EXPECT_EQ(probe->calls, 0) << "leaving the area let it go";
    engine->StepSeconds(0.2);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_TRUE(hold->loading);
    engine->StepSeconds(1);
    EXPECT_FLOAT_EQ(progress->progress, 1.f) << "a done bar stays full";
    // Holding on after the bar is full does not send the message again.
    EXPECT_EQ(probe->calls, 1);

    auto* simple = GameObject::Create("Simple")->AddComponent<ButtonHoldLogin>();
    simple->isSimpleButton = true;
    simple->SendMessageGo = target;
    simple->SendMessageFunction = "Done";
    simple->OnMouseDown();
    // A simple button needs no hold and no progress bar: the message goes out on this click,
    // taking the shared count from 1 to 2.
    simple->OnMouseUpAsButton();
    EXPECT_EQ(probe->calls, 2) << "one click";

    auto* lost = GameObject::Create("Lost")->AddComponent<ButtonHoldLogin>();
    lost->isSimpleButton = true;
    // With no target set, the click reports an error in the log instead of sending.
    lost->OnClick();
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "Can't send message"));
}
