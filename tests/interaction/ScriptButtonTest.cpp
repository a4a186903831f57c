/*
 * Presses buttons with injected mouse input and checks what they send, how they scale and which
 * scene they open. Make creates a button in view of the camera, Slide presses, moves and releases,
 * and the result is read from the ClickProbe, the analytics events, the last transition or the
 * active scene. ScriptButtonScene is called directly through OpenLevel instead. A cancelled press
 * drops the message, while the back buttons still open their scene.
 */
#include "world/GardenFixture.h"

#include "interaction/ScriptButton.h"
#include "interaction/ScriptButtonScene.h"
#include "platform/physics/BoxCollider.h"

using namespace vl;

namespace {
class ClickProbe : public Component {
public:
    // Buttons send their message by name, so both methods must be registered here under the names
    // that Make puts into message.
    static void Describe(Describer<ClickProbe>& d) {
        d.message("Pressed", &ClickProbe::Pressed);
        d.message("PressedBy", &ClickProbe::PressedBy);
    }
    void Pressed() { ++calls; }
    void PressedBy(GameObject* source) { from = source; }
    int calls = 0;
    GameObject* from = nullptr;
};
}  // namespace
VL_COMPONENT(ClickProbe)

// A 2 x 2 button at the centre of the screen, 80 pixels to the world unit.
class SceneButtons : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        target = GameObject::Create("Target")->AddComponent<ClickProbe>();
    }
    // Each button is created at the same place, so an earlier one has to be destroyed, and a frame
    // stepped, before another is pressed.
    template <class B>
    B* Make(float scale = 1) {
        GameObject* go = GameObject::Create("Button");
        go->AddComponent<BoxCollider>()->size = {2, 2, 1};
        auto* b = go->AddComponent<B>();
        b->clickTarget = target->gameObject();
        // Only the button with source passes an object along, so it needs the method that takes
        // one.
        b->message = std::is_same_v<B, ScriptButtonWithSource> ? "PressedBy" : "Pressed";
        b->kScaleClicked = scale;
        engine->StepFrames(1);
        return b;
    }
    // Press at the centre, slide `dx` pixels, release there.
    void Slide(float dx, const std::function<void()>& whilePressed = {}) {
        // Each input gets its own frame, so press, move and release are handled one after another.
        // At 80 pixels to the unit the button reaches from 560 to 720, so even a slide of 40 ends
        // at 680, still on it: a cancel comes from the distance, not from leaving the button.
        in().InjectMouseButton(0, true, {640, 400});
        engine->StepFrames(1);
        in().InjectMouseMove({640 + dx, 400});
        engine->StepFrames(1);
        if (whilePressed) whilePressed();
        in().InjectMouseButton(0, false, {640 + dx, 400});
        engine->StepFrames(1);
    }
    static float Scale(Component* b) { return b->transform()->localScale().x; }
    static bool Logged(const std::string& e) {
        auto all = Analytics::events();
        return std::find(all.begin(), all.end(), e) != all.end();
    }
    ClickProbe* target = nullptr;
};

TEST_F(SceneButtons, ASlideOfMoreThanTheCancelDistanceSendsNothingButIsStillCounted) {
    auto* b = Make<ScriptButton>();
    Slide(30);
    EXPECT_EQ(target->calls, 0);
    // The event name is level_opened_ followed by the message, and it is logged although the
    // message itself was not sent.
    EXPECT_TRUE(Logged("level_opened_Pressed"));
    Slide(25);
    EXPECT_EQ(target->calls, 1) << "exactly the distance does not cancel";
    EXPECT_FLOAT_EQ(Scale(b), 1);
}

TEST_F(SceneButtons, TheButtonShrinksWhilePressedAndComesBackAfterReleaseOrCancel) {
    auto* b = Make<ScriptButton>(0.9f);
    Slide(0, [&] { EXPECT_FLOAT_EQ(Scale(b), 0.9f); });
    EXPECT_FLOAT_EQ(Scale(b), 1);
    Slide(40, [&] { EXPECT_FLOAT_EQ(Scale(b), 1) << "the cancel undoes it at once"; });
    EXPECT_FLOAT_EQ(Scale(b), 1);
    // Only the first slide clicked; the second went 40 pixels and was cancelled.
    EXPECT_EQ(target->calls, 1);

    auto* flat = Make<ScriptButton>(0);
    Object::Destroy(b->gameObject());
    engine->StepFrames(1);
    Slide(0, [&] { EXPECT_FLOAT_EQ(Scale(flat), 1) << "a factor of 0 never makes it vanish"; });
    EXPECT_FLOAT_EQ(Scale(flat), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "ScriptButton :: kScaleClicked is 0"));
}

TEST_F(SceneButtons, TheButtonWithSourceSendsItselfAndTheBackButtonsOpenEvenAfterACancel) {
    auto* withSource = Make<ScriptButtonWithSource>();
    Slide(0);
    EXPECT_EQ(target->from, withSource->gameObject());
    EXPECT_FALSE(Logged("level_opened_PressedBy")) << "no analytics for this one";
    Object::Destroy(withSource->gameObject());
    engine->StepFrames(1);

    Box(1);
    Make<ScriptButtonBackMenu>();
    Slide(40);
    // The transition is already known once the release has been handled, before the scene itself
    // changes.
    EXPECT_EQ(LastTransition(), TransitionType::NONE);
    // The probe goes with its scene: it is read before the garden replaces it.
    EXPECT_EQ(target->calls, 0);
    engine->StepSeconds(1);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "SceneMenu");
}

TEST_F(SceneButtons, TheBackToStoreButtonOpensTheStoreWithTheFullTransition) {
    Make<ScriptButtonBackStore>();
    Slide(40);
    EXPECT_EQ(LastTransition(), TransitionType::IN_OUT);
    engine->StepSeconds(2);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "SceneStore");
}

TEST_F(SceneButtons, ASceneButtonOpensOnceWithItsTransitionAndSetsWhereTheGameWasOpenedFrom) {
    struct Row {
        const char* scene;
        TransitionType asked, used;
        const char* from;
    };
    // SceneMenu turns the asked IN_OUT into NONE; the other two keep what was asked. Only
    // SceneWordBank changes where the game was opened from, from Parents to Main Menu.
    for (Row r : {Row{"SceneMenu", TransitionType::IN_OUT, TransitionType::NONE, "Parents"},
                  Row{"SceneDrawLetter", TransitionType::IN_OUT, TransitionType::IN_OUT, "Parents"},
                  Row{"SceneWordBank", TransitionType::IN, TransitionType::IN, "Main Menu"}}) {
        Box(1);
        AccountManager::Shared().openedGameFrom = "Parents";
        GameObject* go = GameObject::Create("SceneButton");
        // The button has to outlive the scene change, because it is still destroyed by hand after
        // the load.
        Object::DontDestroyOnLoad(go);
        auto* b = go->AddComponent<ScriptButtonScene>();
        b->scene = r.scene;
        b->transition = r.asked;
        b->OpenLevel();
        EXPECT_EQ(LastTransition(), r.used) << r.scene;
        EXPECT_EQ(AccountManager::Shared().openedGameFrom, r.from) << r.scene;
        // Cleared between the two presses, before a frame has run, so the load asked for by the
        // first press is still to come and gets counted.
        Log::ClearHistory();
        b->OpenLevel();
        engine->StepSeconds(2);
        EXPECT_EQ(SceneLoader::ActiveSceneName(), r.scene);
        int loads = 0;
        for (const auto& l : Log::History()) loads += l.text == std::string("Engine :: loaded scene ") + r.scene;
        EXPECT_EQ(loads, 1) << "a second press during the load does nothing";
        Object::Destroy(go);
        engine->StepFrames(1);
    }
}

TEST_F(SceneButtons, ASceneButtonForASceneOutOfTheBuildOnlySaysSo) {
    GameObject* go = GameObject::Create("SceneButton");
    auto* b = go->AddComponent<ScriptButtonScene>();
    b->scene = "SceneNowhere";
    b->OpenLevel();
    engine->StepSeconds(1);
    EXPECT_TRUE(Log::Contains("ScriptButtonScene :: OpenLevel :: SceneNowhere is not in this build"));
    // The refusal is logged below error level and leaves clicked false, so the button is not
    // marked as used.
    EXPECT_FALSE(b->clicked);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "SceneNowhere"));
}
