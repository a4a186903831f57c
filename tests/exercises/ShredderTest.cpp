// The shredder and the magnifying glass, under a level that writes down
// what reaches it.
#include <gtest/gtest.h>

#include "exercises/framework/Shredder.h"
#include "interaction/ScriptClickableElement.h"
#include "interaction/ScriptDragAndDrop.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Transform.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "support/EngineFixture.h"

namespace {
// Writes down each handler call that reaches the level, in order, so a test can compare the whole
// sequence at once. The fixture puts this recorder on a level object, hangs a shredder and its
// mouth beneath it with four short clips, and the tests then call the props' handlers directly and
// step the engine clock between checks. The template tests place the built prefabs under the same
// level instead. State carries over from one step to the next inside a test, so the steps cannot
// be reordered.
class PropProbe : public vl::Component {
public:
    // The type is local to this file, so the props cannot name it and reach it by message name.
    // The strings must match what they send, or the calls list stays short.
    static void Describe(vl::Describer<PropProbe>& d) {
        d.message("RightAnswer", &PropProbe::RightAnswer);
        d.message("WrongAnswer", &PropProbe::WrongAnswer);
        d.message("CheckLevelCompletion", &PropProbe::CheckLevelCompletion);
    }
    std::vector<std::string> calls;
    void RightAnswer() { calls.push_back("right"); }
    void WrongAnswer() { calls.push_back("wrong"); }
    void CheckLevelCompletion() { calls.push_back("completion"); }
};
}  // namespace
VL_COMPONENT(PropProbe)

class Props : public EngineTest {
protected:
    PropProbe* level = nullptr;
    Shredder* shredder = nullptr;
    vl::Animation* mouth = nullptr;
    std::vector<bool> stickersActive;

    void SetUp() override {
        EngineTest::SetUp();
        vl::GameObject* levelObject = vl::GameObject::Create("Level");
        level = levelObject->AddComponent<PropProbe>();
        vl::GameObject* body = vl::GameObject::Create("Shredder");
        body->transform()->SetParent(levelObject->transform(), false);
        vl::GameObject* mouthObject = vl::GameObject::Create("Mouth");
        mouthObject->transform()->SetParent(body->transform(), false);
        mouth = mouthObject->AddComponent<vl::Animation>();
        // Keeps the component from starting a clip by itself, so a clip seen playing was started
        // by the shredder.
        mouth->playAutomatically = false;
        std::string error;
        // These lengths fix the time windows the tests step through. With appearAfter at 1, the
        // appear clip runs from about 1.0 to 1.5 s, a cut lasts 0.4 s and an upset 0.8 s. The
        // first entry spells out std::pair so that the braced ones after it take the same type.
        for (auto [name, length] : {std::pair{"broyeuse_appear", 0.5}, {"broyeuse_stand", 1.0}, {"broyeuse_cut", 0.4},
                                    {"broyeuse_upset", 0.8}}) {
            auto clip = vl::AnimationClip::FromJson({{"clip", {{"length", length}, {"wrapMode", "once"}}}}, name, &error);
            // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a clip
            // missing.
            ASSERT_TRUE(clip) << error;
            mouth->AddClip(clip, name);
        }
        shredder = body->AddComponent<Shredder>();
        shredder->dropZone = mouthObject->AddComponent<ScriptDropZone>();
        shredder->appearAfter = 1;
        // Every switch is appended, so the tests check how often and in what order the stickers
        // were frozen, not just the last state.
        shredder->activateSticker.Add([this](bool on) { stickersActive.push_back(on); });
    }
};

TEST_F(Props, TheShredderOpensOnlyOnceInViewAndAnUpsetFreezesTheStickersForItsClip) {
    // 1.0 s of waiting plus 0.3 s of the 0.5 s appear clip: the mouth is visible but still
    // opening.
    engine->StepSeconds(1.3);
    EXPECT_FALSE(shredder->dropZone->enabled()) << "a sticker dropped before the appear clip ends goes back";
    EXPECT_TRUE(mouth->IsPlaying("broyeuse_appear"));
    // At 1.6 s the appear clip, due to end at 1.5, is over.
    engine->StepSeconds(0.3);
    EXPECT_TRUE(shredder->dropZone->enabled());
    EXPECT_TRUE(mouth->IsPlaying("broyeuse_stand"));

    shredder->CheckWrongDrop();
    // No frame has passed since the call, so the message is sent at once and not from the routine
    // that plays the upset.
    EXPECT_EQ(level->calls, (std::vector<std::string>{"wrong"})) << "one try for the level";
    EXPECT_FALSE(shredder->dropZone->enabled());
    engine->StepFrames(2);
    EXPECT_EQ(stickersActive, (std::vector<bool>{false}));
    EXPECT_TRUE(shredder->dropZone->enabled()) << "the mouth is closed for one frame only";
    EXPECT_TRUE(mouth->IsPlaying("broyeuse_upset"));
    // A little over 0.6 s into the 0.8 s upset clip. The next step of 0.3 s passes its end.
    engine->StepSeconds(0.6);
    EXPECT_EQ(stickersActive, (std::vector<bool>{false})) << "frozen while the upset clip plays";
    engine->StepSeconds(0.3);
    EXPECT_EQ(stickersActive, (std::vector<bool>{false, true}));
}

TEST_F(Props, ASecondFeedRestartsTheCutAndTheSnapReachesTheLevel) {
    engine->StepSeconds(2);
    shredder->CheckDrop();
    // Keeps the handle of the first cut, because the second CheckDrop puts a new one in animShred.
    vl::RoutineHandle first = shredder->animShred;
    engine->StepSeconds(0.1);
    EXPECT_TRUE(mouth->IsPlaying("broyeuse_cut"));
    shredder->CheckDrop();
    EXPECT_FALSE(first.running()) << "the first cut is cut short";
    EXPECT_TRUE(shredder->animShred.running());
    shredder->CheckCompletion();
    // Both feeds count as right answers, even though the second interrupts the first one's cut.
    EXPECT_EQ(level->calls, (std::vector<std::string>{"right", "right", "completion"}));
    // 0.35 s into the second cut but 0.45 s after the first began. A clip that had not been
    // restarted would have ended at 0.4 s, so this is what tells the two apart.
    engine->StepSeconds(0.35);
    EXPECT_TRUE(mouth->IsPlaying("broyeuse_cut")) << "the second cut runs its whole clip";
    engine->StepSeconds(0.15);
    EXPECT_TRUE(mouth->IsPlaying("broyeuse_stand"));
}

TEST_F(Props, TheGlassGrowsWhileDraggedAndShrinksBackWhenRefused) {
    vl::GameObject* go = vl::GameObject::Create("Glass");
    // Set before the component is added, since this size, and not 1, is the one the glass returns
    // to when refused.
    go->transform()->SetLocalScale(vl::Vector3(0.8f, 0.8f, 1));
    go->transform()->SetParent(level->transform(), false);
    auto* glass = go->AddComponent<MagGlass>();
    glass->dragScale = 1.2f;
    glass->dropScale = 0.5f;
    glass->scaleTime = 0.2f;
    engine->StepFrames(1);
    glass->OnDragStart();
    engine->StepSeconds(0.1);
    // The drop comes 0.1 s into a growth of 0.2 s, while the scale is still on its way to 1.2. If
    // that growth went on beside the shrink to 0.5, the final size would depend on which wrote
    // last.
    glass->OnDrop(nullptr);
    engine->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f) << "the drop scale takes over from the drag's";
    glass->OnWrongDrop();
    engine->StepSeconds(0.3);
    EXPECT_EQ(go->transform()->localScale(), vl::Vector3(0.8f, 0.8f, 1));
    glass->CheckCompletion(go);
    EXPECT_EQ(level->calls, (std::vector<std::string>{"completion"}));

    auto* still = vl::GameObject::Create("Still")->AddComponent<MagGlass>();
    engine->StepFrames(1);
    still->OnDragStart();
    engine->StepFrames(1);
    EXPECT_EQ(still->transform()->localScale(), vl::Vector3(1, 1, 1)) << "defaults never change its size";
}

// The build's templates, which the exercise levels place by name.
TEST_F(Props, TheShredderTemplateHasItsTwoMouthZonesItsClipsAndItsTap) {
    // The fixture's own shredder hangs under the same level, so everything below is looked up from
    // the placed object and not by a search of the scene.
    vl::GameObject* placed = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/Shredder"), level->gameObject());
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->GetComponent<Shredder>(), nullptr);
    vl::Transform* mouthAt = placed->transform()->Find("Mouth");
    ASSERT_NE(mouthAt, nullptr);
    vl::GameObject* mouthObject = mouthAt->gameObject();
    // The two zones are told apart by their order on the mouth: the first takes the right word,
    // the second the wrong one.
    std::vector<ScriptDropZone*> zones = mouthObject->GetComponents<ScriptDropZone>();
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0]->functionOnDrop, "CheckDrop");
    EXPECT_EQ(zones[0]->functionZoneFilled, "CheckCompletion");
    EXPECT_EQ(zones[1]->functionOnDrop, "CheckWrongDrop");
    EXPECT_FALSE(zones[1]->snapToPosition) << "a refused word is not pulled into the mouth";
    EXPECT_EQ(mouthObject->GetComponent<ScriptClickableElement>()->function, "OnShredderClic");
    auto* clips = mouthObject->GetComponent<vl::Animation>();
    for (const char* clip : {"broyeuse_appear", "broyeuse_stand", "broyeuse_cut", "broyeuse_upset"})
        EXPECT_NE(clips->GetState(clip), nullptr) << clip;
    engine->StepFrames(1);
    EXPECT_FALSE(zones[0]->enabled()) << "shut until it has come into view";
    engine->StepSeconds(2);
    EXPECT_TRUE(zones[0]->enabled());
    EXPECT_TRUE(clips->IsPlaying("broyeuse_stand"));

}

TEST_F(Props, TheGlassTemplateGrowsWhileDraggedThroughItsRelay) {
    vl::GameObject* placed = vl::Object::Instantiate(*vl::Resources::Load<vl::Template>("Prefabs/MagGlass"), level->gameObject());
    ASSERT_NE(placed, nullptr);
    auto* glass = placed->GetComponent<MagGlass>();
    auto* drag = placed->GetComponent<ScriptDragAndDrop>();
    ASSERT_TRUE(glass && drag);
    engine->StepFrames(1);
    // The call goes to the drag component and the glass's scale is what gets checked, so the test
    // fails if the template does not connect the two.
    drag->OnDragStart();
    // Times and sizes are read from the placed glass, so retuning the template does not break the
    // test. The extra 0.1 s lets the last step of the scaling land.
    engine->StepSeconds(glass->scaleTime + 0.1f);
    EXPECT_NEAR(placed->transform()->localScale().x, glass->dragScale, 1e-4);
    drag->OnDragEnd();
    engine->StepSeconds(glass->scaleTime + 0.1f);
    EXPECT_NEAR(placed->transform()->localScale().x, glass->defaultScale.x, 1e-4);
}
