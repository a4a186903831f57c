/*
 * Checks the components that react to a press or to text entry: clickable elements that send a
 * message, objects switched on by a click, buttons that scale, a focus forwarder and a text
 * validator. Presses come either from the fixture's simulated pointer, which hits a box collider,
 * or as OnPress and OnSelect messages sent straight to the object. What the components send is
 * caught by a recorder that writes to one global list, emptied before each test. Most setups step
 * the engine once before the first input, so that the components have started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/ActivateGOOnClick.h"
#include "interaction/InputHandler.h"
#include "interaction/InputValidator.h"
#include "interaction/InteractionFixture.h"
#include "interaction/ScaleOnClic.h"
#include "interaction/ScriptClickableElement.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UIInput.h"

using namespace vl;

namespace {

// Global because the recorder is created by the engine and has no way back to the test. It
// outlives a single test, so SetUp must empty it.
std::vector<std::string> gClicks;

// Turns received messages into text, so that a test can compare names, arguments and order at
// once. Messages find their method by the string registered in Describe; a null argument is
// written as "null" instead of being dereferenced.
struct ClickRecorder : Component {
    static void Describe(Describer<ClickRecorder>& d) {
        d.message("Clicked", &ClickRecorder::Clicked);
        d.message("Focused", &ClickRecorder::Focused);
    }
    void Clicked(GameObject* g) { gClicks.push_back("Clicked(" + (g ? g->name() : std::string("null")) + ")"); }
    void Focused() { gClicks.push_back("Focused"); }
};
VL_COMPONENT(ClickRecorder)

}  // namespace

class Clickables : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        gClicks.clear();
    }
    GameObject* Tappable(const std::string& name, Vector3 at) {
        GameObject* go = Make(name, at);
        go->AddComponent<BoxCollider>()->size = Vector3(1.5f, 1.5f, 1);
        return go;
    }
    // Builds a bell that listens to itself: target and parameter stay unset, so the element has to
    // fall back on its own object. The step at the end lets it start before the pointer arrives.
    // Each call makes a bell at the same spot, so an earlier one must be destroyed or moved out of
    // the way.
    ScriptClickableElement* Element(MouseInteraction interaction) {
        GameObject* go = Tappable("Bell", {-2, 1, 0});
        go->AddComponent<ClickRecorder>();
        auto* e = go->AddComponent<ScriptClickableElement>();
        e->function = "Clicked";
        e->interaction = interaction;
        e->scaleOnClick = 0.1f;
        engine->Step();
        return e;
    }
    float ScaleX(Component* c) const { return c->transform()->localScale().x; }
};

// The press sends for OnMouseDown, any release for OnMouseUp, and only a release over the object
// for OnMouseUpAsButton. Dragging off before the release is what separates the last two.
TEST_F(Clickables, ExactlyOneOfThePointerEventsSendsTheMessage) {
    struct Case {
        MouseInteraction interaction;
        bool dragOff;
        // sendsAtPress is the count right after the press and sends the total after the release,
        // so 1 and 0 mean that the release did the sending.
        size_t sends, sendsAtPress;
    } cases[] = {
        {MouseInteraction::OnMouseDown, false, 1, 1},      {MouseInteraction::OnMouseDown, true, 1, 1},
        {MouseInteraction::OnMouseUp, false, 1, 0},        {MouseInteraction::OnMouseUp, true, 1, 0},
        {MouseInteraction::OnMouseUpAsButton, false, 1, 0}, {MouseInteraction::OnMouseUpAsButton, true, 0, 0},
    };
    for (const auto& k : cases) {
        gClicks.clear();
        auto* e = Element(k.interaction);
        Down({-2, 1, 0});
        EXPECT_EQ(gClicks.size(), k.sendsAtPress) << int(k.interaction) << " " << k.dragOff;
        // The normal scale of 1 plus scaleOnClick 0.1 gives 1.1, whichever event sends the
        // message.
        EXPECT_NEAR(ScaleX(e), 1.1f, 1e-5f) << "grown while pressed";
        Vector3 end = k.dragOff ? Vector3(4, -3, 0) : Vector3(-2, 1, 0);
        MoveTo(end);
        Up(end);
        EXPECT_EQ(gClicks.size(), k.sends) << int(k.interaction) << " " << k.dragOff;
        EXPECT_NEAR(ScaleX(e), 1.f, 1e-5f) << "the scale is back";
        if (!gClicks.empty()) EXPECT_EQ(gClicks[0], "Clicked(Bell)") << "the defaults: its own object";
        // The defaults are filled in by sending, not at the start: in the one case that sends
        // nothing both fields are still null.
        EXPECT_EQ(e->target.get(), k.sends ? e->gameObject() : nullptr) << "filled at the first send";
        EXPECT_EQ(e->gameObjectAsParam.get(), k.sends ? e->gameObject() : nullptr);
        // The next case puts its bell in the same place, so this one has to be gone before the
        // next press.
        Object::DestroyImmediate(e->gameObject());
    }
}

TEST_F(Clickables, APressWhileNotClickableSendsNothingButItsReleaseStillRestoresTheScale) {
    auto* e = Element(MouseInteraction::OnMouseUpAsButton);
    e->transform()->SetLocalScale({2, 2, 2});
    e->isClickable = false;
    Down({-2, 1, 0});
    EXPECT_NEAR(ScaleX(e), 2.f, 1e-5f);
    // Set to 3 while the press is held. The release must give 1, not 2 or 3, which shows that it
    // restores the scale known from the beginning and not the one at the press.
    e->transform()->SetLocalScale({3, 3, 3});
    e->isClickable = true;
    MoveTo({4, -3, 0});
    Up({4, -3, 0});
    EXPECT_TRUE(gClicks.empty());
    EXPECT_NEAR(ScaleX(e), 1.f, 1e-5f) << "back to the scale it had when made";

    auto* still = Element(MouseInteraction::OnMouseDown);
    // Moved away because the first bell was not destroyed and its place would be ambiguous for the
    // pointer.
    still->transform()->SetPosition({3, 3, 0});
    still->scaleOnClick = 0;
    still->transform()->SetLocalScale({3, 3, 3});
    Down({3, 3, 0});
    Up({3, 3, 0});
    EXPECT_NEAR(ScaleX(still), 3.f, 1e-5f) << "scaleOnClick 0 leaves the scale alone";
}

TEST_F(Clickables, ActivateOnClickSleepsItsFirstHalfSecond) {
    GameObject* star = Make("Star");
    star->SetActive(false);
    GameObject* gift = Tappable("Gift", {2, 0, 0});
    auto* a = gift->AddComponent<ActivateGOOnClick>();
    a->mGOToActivate = {star};
    a->waitALittle = true;
    engine->Step();
    // The first click comes soon after 0.2 s, inside the sleeping half second. Another 0.35 s
    // brings the total past 0.55 s, and the same press then works.
    engine->StepSeconds(0.2);
    Down({2, 0, 0});
    Up({2, 0, 0});
    EXPECT_FALSE(star->activeSelf()) << "asleep";
    engine->StepSeconds(0.35);
    Down({2, 0, 0});
    EXPECT_TRUE(star->activeSelf());
    Up({2, 0, 0});
    // With mActivate false a press switches the listed objects off instead of on, so the star, now
    // active, shows whether a message had an effect.
    a->mActivate = false;
    gift->SendMessage("OnPress", Value(false));
    EXPECT_TRUE(star->activeSelf()) << "a release does nothing";
    gift->SendMessage("OnPress", Value(true));
    EXPECT_FALSE(star->activeSelf()) << "the widget kit's press";
}

// Each report of a press multiplies the scale by kScaleClicked and each release undoes one such
// step. Two reports give 0.9 * 0.9 = 0.81, and it takes two releases to come back to 1.
TEST_F(Clickables, ScaleOnClicShrinksWhilePressedOnceForEachReportOfThePress) {
    GameObject* go = Tappable("Button", {0, -2, 0});
    auto* s = go->AddComponent<ScaleOnClic>();
    s->kScaleClicked = 0.9f;
    engine->Step();
    go->SendMessage("OnPress", Value(true));
    EXPECT_NEAR(ScaleX(s), 0.9f, 1e-5f);
    go->SendMessage("OnPress", Value(false));
    EXPECT_NEAR(ScaleX(s), 1.f, 1e-5f);
    // The widget kit and the collider both report one press.
    go->SendMessage("OnPress", Value(true));
    Down({0, -2, 0});
    EXPECT_NEAR(ScaleX(s), 0.81f, 1e-5f);
    go->SendMessage("OnPress", Value(false));
    Up({0, -2, 0});
    EXPECT_NEAR(ScaleX(s), 1.f, 1e-5f);

    GameObject* flat = Tappable("Flat", {3, -2, 0});
    auto* z = flat->AddComponent<ScaleOnClic>();
    // A scale multiplied by 0 could not be brought back by the release, so this factor is reported
    // at the start and the presses leave the scale at 1.
    z->kScaleClicked = 0;
    engine->Step();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "ScaleOnClic :: Start: kScaleClicked 0"));
    flat->SendMessage("OnPress", Value(true));
    flat->SendMessage("OnPress", Value(false));
    EXPECT_EQ(flat->transform()->localScale(), Vector3(1, 1, 1));
}

// Only OnSelect with true is passed on, hence one entry after a gain and a loss of focus. A
// message that no component on the target registers is logged as an error.
TEST_F(Clickables, TheInputHandlerTellsOnlyTheGainOfFocusAndWantsAReceiver) {
    GameObject* field = Make("Field");
    GameObject* target = Make("Target");
    target->AddComponent<ClickRecorder>();
    auto* h = field->AddComponent<InputHandler>();
    h->target = target;
    h->message = "Focused";
    field->SendMessage("OnSelect", Value(true));
    field->SendMessage("OnSelect", Value(false));
    EXPECT_EQ(gClicks, std::vector<std::string>{"Focused"});
    h->message = "NobodyHears";
    field->SendMessage("OnSelect", Value(true));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NobodyHears"));
}

// The validator gets the text so far and the typed character, and returns the character to insert,
// possibly changed, or 0 to refuse it.
TEST_F(Clickables, TheValidatorCapitalisesTheFirstLetterAndLetsThroughOnlyTheLettersOfItsPattern) {
    GameObject* go = Make("Name");
    auto* in = go->AddComponent<UIInput>();
    auto* v = go->AddComponent<InputValidator>();
    v->startWithCaption = true;
    engine->Step();
    ASSERT_EQ(v->input.get(), in);
    // Fifteen letters but 26 bytes in UTF-8: eleven accented letters take two bytes each and four
    // plain ones take one. A limit counted in bytes would therefore refuse too early. Cutting the
    // last two bytes removes exactly the final letter and leaves fourteen.
    const std::string fifteen = "Éloïseàçèéêëîôù";
    struct Case {
        const char* what;
        std::string text;
        char32_t typed, result;
    } cases[] = {
        {"first é", "", U'é', U'É'},
        {"é inside", "Él", U'é', U'é'},
        {"the fifteenth", fifteen.substr(0, fifteen.size() - 2), U'ù', U'ù'},
        {"the sixteenth", fifteen, U'a', 0},
        {"space", "Zoé", U' ', 0},
        {"hyphen", "Zoé", U'-', 0},
        {"apostrophe", "Zoé", U'\'', 0},
        {"emoji", "Zoé", U'🐛', 0},
        {"digit", "Zoé", U'7', U'7'},
    };
    for (const auto& k : cases) EXPECT_EQ(v->Validator(k.text, k.typed), k.result) << k.what;

    // Goes in through the field and not by calling the validator, so it fails if the component did
    // not attach itself to the field's hook.
    in->Insert("émile");
    EXPECT_EQ(in->value(), "Émile") << "through the field's own hook";

    // The new pattern replaces the default one in both directions: the space refused before now
    // passes, and the é accepted before is refused.
    v->regex = "[a-z ]";
    EXPECT_EQ(v->Validator("ab", U' '), U' ') << "a pattern set by the scene";
    EXPECT_EQ(v->Validator("ab", U'é'), 0u);
    // An unclosed bracket cannot be compiled as an expression. The character is refused and a
    // warning names the pattern, and no exception reaches the caller.
    v->regex = "[a-";
    EXPECT_EQ(v->Validator("ab", U'a'), 0u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "InputValidator :: Validator: the pattern [a- is not a valid expression"));
    // The hook must be empty afterwards, or the field would go on calling into a destroyed
    // component at the next character.
    v->Destroy();
    EXPECT_FALSE(in->onValidate);
}
