/*
 * Sends touches and mouse presses through a running engine and checks which object a finger gets,
 * which events that object raises and when it is let go. Manager sets the device type and starts
 * the touch manager; Button adds targets whose events count into a Counts owned by the test. Tests
 * then move fingers in world units or inject raw pixels, and compare the manager's table of
 * touched objects with the target's own IsPressed and FingerId, because the two can differ.
 * MultiTouchNarrow keeps the same helpers but changes the screen size, on which the click distance
 * depends.
 */
#include <gtest/gtest.h>

#include <string>

#include "interaction/InteractionFixture.h"
#include "interaction/MultiTouchButton.h"
#include "interaction/MultiTouchDraggedCollider.h"
#include "interaction/MultiTouchInputManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace vl;

namespace {

// Counts what a touch target raises.
struct Counts {
    // The handlers hold a reference to this struct, so it must still exist whenever its button
    // raises an event.
    int down = 0, up = 0, click = 0, clickDown = 0;
};

}  // namespace

class MultiTouch : public InteractionTest {
protected:
    // The flags are set before the Step, so the manager's first frame already runs with them. 3D
    // colliders keep their default here; the test that needs them switches them on itself.
    MultiTouchInputManager* Manager(bool handheld, bool canTouchMove = false) {
        Input::SetDeviceType(handheld ? DeviceType::Handheld : DeviceType::Desktop);
        manager = Make("Touch")->AddComponent<MultiTouchInputManager>();
        manager->support2DColliders = true;
        manager->canTouchMove = canTouchMove;
        engine->Step();
        return manager;
    }
    template <class T = MultiTouchButton>
    T* Button(const std::string& name, Vector3 at, Counts& c, const std::string& tag = "") {
        GameObject* go = Make(name, at);
        if (!tag.empty()) go->SetTag(tag);
        // The box reaches 0.75 to each side, so on a button at x = 2 fingers at 1.8 and 2.2 both
        // land.
        go->AddComponent<BoxCollider2D>()->size = Vector2(1.5f, 1.5f);
        T* b = go->template AddComponent<T>();
        b->OnDown.Add([&c](MultiTouchObject*) { ++c.down; });
        b->OnUp.Add([&c](MultiTouchObject*) { ++c.up; });
        // With if constexpr the block is dropped for a T that is not a MultiTouchButton, so such a
        // T needs no click events to compile.
        if constexpr (std::is_base_of_v<MultiTouchButton, T>) {
            b->OnClickComplete.Add([&c](GameObject*) { ++c.click; });
            b->OnClickDown.Add([&c](GameObject*) { ++c.clickDown; });
        }
        return b;
    }
    MultiTouchInputManager* manager = nullptr;
};

TEST_F(MultiTouch, SetUpGivesEachFingerFromTheMouseToNineATriggerCollider) {
    Manager(false);
    EXPECT_EQ(manager->transform()->childCount(), 11);
    // The ids -1 to 9 make 11 colliders, which is the whole child count checked above, so the
    // manager has no other children.
    for (int id = -1; id <= 9; ++id) {
        Transform* t = manager->transform()->Find("DraggedCollider" + std::to_string(id));
        ASSERT_TRUE(t) << id;
        auto* box = t->GetComponent<BoxCollider2D>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_EQ(box->size, Vector2(0.75f, 0.75f));
        EXPECT_EQ(t->GetComponent<Rigidbody2D>()->gravityScale, 0.f);
        EXPECT_EQ(t->GetComponent<MultiTouchDraggedCollider>()->fingerId, id);
        EXPECT_TRUE(t->gameObject()->activeSelf());
        EXPECT_EQ(manager->draggedColliders[id].get(), t->gameObject());
    }
    // One id past each end of the range answers null.
    EXPECT_EQ(manager->GetCollider(10), nullptr);
    EXPECT_EQ(manager->GetCollider(-2), nullptr);
}

TEST_F(MultiTouch, ASecondFingerOnAHeldObjectMakesNoEntryAndRebindsOnlyAMultiTouchableOne) {
    Manager(true);
    Counts c;
    auto* b = Button("B", {2, 1, 0}, c);
    Finger(0, TouchPhase::Began, {2, 1, 0});
    EXPECT_EQ(manager->GetTouchedObject(0), b->gameObject());
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(b->FingerId(), 0);
    EXPECT_EQ(c.down, 1);

    // 2.2 is inside the button's box, so this finger is refused because the button is held, not
    // because it missed.
    Finger(1, TouchPhase::Began, {2.2f, 1, 0});
    EXPECT_EQ(manager->GetTouchedObject(1), nullptr);
    EXPECT_EQ(b->FingerId(), 0) << "ignored: held and not multi-touchable";
    EXPECT_EQ(c.down, 1);

    b->SetIsMultiToucheable(true);
    Finger(2, TouchPhase::Began, {1.8f, 1, 0});
    // The table and the button part here: the button now names finger 2, yet the table has no
    // entry for that finger. Rebinding also raises OnDown again, so the count reaches 2 for one
    // held object.
    EXPECT_EQ(manager->GetTouchedObject(2), nullptr);
    EXPECT_EQ(b->FingerId(), 2);
    EXPECT_EQ(c.down, 2);
}

TEST_F(MultiTouch, A2DTargetOfEqualOrderBeatsThe3DCandidateALowerOneOrOneWithoutRendererYields) {
    Manager(false);
    manager->support3DColliders = true;
    // The solid target's order is 5 when it has a renderer, so order2D is measured against 5: 5
    // and 6 win, 4 loses. Being locked or disabled outweighs even order 9. When renderer2D is
    // false, order2D is not used.
    struct Case {
        const char* what;
        bool renderer2D;
        int order2D;
        bool locked, disabled, renderer3D;
        bool wins2D;
    } cases[] = {
        {"equal order", true, 5, false, false, true, true},
        {"higher order", true, 6, false, false, true, true},
        {"lower order", true, 4, false, false, true, false},
        {"no renderer", false, 0, false, false, true, false},
        {"locked", true, 9, true, false, true, false},
        {"disabled", true, 9, false, true, true, false},
        {"3D candidate without renderer (order -1)", true, 0, false, false, false, true},
    };
    for (const auto& k : cases) {
        Counts c2, c3;
        // Both targets share x and y and differ only in z, so one touch meets both and the outcome
        // rests on the rule under test.
        GameObject* g3 = Make("Solid", {-3, 2, -1});
        g3->AddComponent<BoxCollider>();
        auto* t3 = g3->AddComponent<MultiTouchObject>();
        t3->OnDown.Add([&](MultiTouchObject*) { ++c3.down; });
        if (k.renderer3D) g3->AddComponent<SpriteRenderer>()->sortingOrder = 5;
        GameObject* g2 = Make("Flat", {-3, 2, 0});
        g2->AddComponent<BoxCollider2D>();
        auto* t2 = g2->AddComponent<MultiTouchObject>();
        t2->OnDown.Add([&](MultiTouchObject*) { ++c2.down; });
        if (k.renderer2D) g2->AddComponent<SpriteRenderer>()->sortingOrder = k.order2D;
        t2->isLock = k.locked;
        t2->SetEnabled(!k.disabled);
        // Calls the manager directly with finger id 4, so no input event has to pass through the
        // engine first.
        manager->TouchDown(Px({-3, 2, 0}), 4);
        EXPECT_EQ(c2.down, k.wins2D ? 1 : 0) << k.what;
        EXPECT_EQ(c3.down, k.wins2D ? 0 : 1) << k.what;
        // Both must go at once: the next case puts its pair in the same place, and these handlers
        // refer to counters that end with this pass of the loop.
        Object::DestroyImmediate(g2);
        Object::DestroyImmediate(g3);
    }
}

TEST_F(MultiTouch, SlidingTakesOnlyTouchMoveObjAndShapeObjectsAndOnlyWithAnEmptyFinger) {
    Manager(true, true);
    Counts shape, plain, held, other;
    auto* s = Button<MultiTouchObject>("Shape", {3, 0, 0}, shape, "Shape");
    auto* m = Button<MultiTouchObject>("Mover", {3, -3, 0}, other, "TouchMoveObj");
    auto* p = Button<MultiTouchObject>("Plain", {-3, 0, 0}, plain);
    auto* h = Button("Held", {-3, 3, 0}, held);
    // Finger 0 comes down on nothing and slides over the plain object, then onto the shape.
    Finger(0, TouchPhase::Began, {0, 0, 0});
    // The finger is over the plain object and still empty afterwards, which is why the next move
    // can take the shape.
    Finger(0, TouchPhase::Moved, {-3, 0, 0});
    EXPECT_FALSE(p->IsPressed()) << "an untagged object is not taken by sliding";
    Finger(0, TouchPhase::Moved, {3, 0, 0});
    EXPECT_TRUE(s->IsPressed());
    EXPECT_EQ(s->FingerId(), 0);
    EXPECT_EQ(manager->GetTouchedObject(0), s->gameObject());
    // Finger 1 holds a button: sliding onto the other tagged object takes nothing.
    Finger(1, TouchPhase::Began, {-3, 3, 0});
    ASSERT_TRUE(h->IsPressed());
    // The tag would allow this object to be taken; the button already held by finger 1 is what
    // prevents it.
    Finger(1, TouchPhase::Moved, {3, -3, 0});
    EXPECT_FALSE(m->IsPressed());
    EXPECT_EQ(other.down, 0);
    // Finger 2 is empty: it takes the "TouchMoveObj" object.
    Finger(2, TouchPhase::Began, {0, -3, 0});
    // Finger 1 left this object free, so the same slide now succeeds and the empty finger is the
    // only difference.
    Finger(2, TouchPhase::Moved, {3, -3, 0});
    EXPECT_EQ(m->FingerId(), 2);
    EXPECT_EQ(other.down, 1);
}

TEST_F(MultiTouch, TheFingerOfAShapeOnThePixelAtTheCornerKeepsItAndFingerTwelveHasNoCollider) {
    Manager(true, true);
    Counts corner, b12;
    auto* c = Button<MultiTouchObject>("Corner", {-8, -5, 0}, corner);
    auto* b = Button("B", {4, 2, 0}, b12);
    in().InjectTouch(3, TouchPhase::Began, {0, 0});
    engine->Step();
    // Makes sure the touch really sits at the zero vector. The check below would prove little
    // otherwise, since it is there to catch a zero position being taken for no touch.
    ASSERT_EQ(Input::touches().front().position, Vector2(0, 0));
    engine->StepFrames(5);
    EXPECT_TRUE(c->IsPressed()) << "a finger on pixel (0, 0) is still down";
    EXPECT_EQ(corner.up, 0);
    in().InjectTouch(3, TouchPhase::Ended, {0, 0});
    engine->StepFrames(2);
    EXPECT_FALSE(c->IsPressed());
    EXPECT_EQ(corner.up, 1);

    // Id 12 lies outside -1 to 9. Such a finger can still press, move and click; it only lacks a
    // dragged collider.
    Finger(12, TouchPhase::Began, {4, 2, 0});
    EXPECT_EQ(b->FingerId(), 12);
    Finger(12, TouchPhase::Moved, {4.1f, 2, 0});
    EXPECT_TRUE(b->IsPressed());
    Finger(12, TouchPhase::Ended, {4.1f, 2, 0});
    engine->Step();
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(b12.click, 1);
    EXPECT_EQ(manager->GetCollider(12), nullptr);
}

TEST_F(MultiTouch, WithoutMainCameraTheTouchPathClearsTheHeldObjects) {
    Manager(true);
    Counts c;
    Button("B", {2, 1, 0}, c);
    Finger(0, TouchPhase::Began, {2, 1, 0});
    ASSERT_NE(manager->GetTouchedObject(0), nullptr);
    // No Ended phase is sent, so the finger is still down and the clearing comes from the lost
    // camera, not from a release.
    camera->gameObject()->SetActive(false);
    engine->Step();
    EXPECT_TRUE(manager->touchedObjects.empty());
}

TEST_F(MultiTouch, SlidingOntoATriggerOverButtonRunsItsTouchDownWithoutBinding) {
    Manager(true);
    Counts over, plainOver;
    auto* b = Button("Over", {3, 0, 0}, over);
    // Manager was called without canTouchMove, so sliding cannot take an object here. The click
    // has to come from the finger's own collider touching the button.
    b->canBeTriggeredOver = true;
    b->onTouchDownClick = true;
    auto* p = Button("PlainOver", {-3, 0, 0}, plainOver);
    p->canBeTriggeredOver = true;
    Finger(5, TouchPhase::Began, {0, -3, 0});
    // Goes from (0.5, -2.5) to (3, 0), the centre of the first button, in small steps; the frames
    // after it give the trigger contact time to be reported.
    for (int i = 1; i <= 6; ++i) Finger(5, TouchPhase::Moved, {0.5f * i, -3 + 0.5f * i, 0});
    engine->StepFrames(3);
    EXPECT_EQ(over.clickDown, 1) << "clicked by the finger's collider";
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(over.down, 0) << "no finger bound";
    EXPECT_EQ(manager->GetTouchedObject(5), nullptr);
    // Runs left from x = 2 to x = -3, the centre of the second button.
    for (int i = 1; i <= 6; ++i) Finger(5, TouchPhase::Moved, {3 - 1.f * i, 0, 0});
    engine->StepFrames(3);
    EXPECT_EQ(plainOver.click + plainOver.clickDown, 0) << "without onTouchDownClick nothing clicks";
    EXPECT_FALSE(p->IsPressed());
}

TEST_F(MultiTouch, OnTheDesktopTheMouseBindsFingerMinusOneAndItsReleaseClearsEverything) {
    Manager(false);
    Counts c;
    auto* b = Button("B", {2, 1, 0}, c);
    Down({2, 1, 0});
    EXPECT_EQ(b->FingerId(), -1);
    EXPECT_EQ(manager->GetTouchedObject(-1), b->gameObject());
    // Fetched while the mouse is down, because the release switches the collider off but leaves
    // the object in place to be checked below.
    GameObject* collider = manager->draggedColliders[-1].get();
    EXPECT_TRUE(collider->activeSelf());
    EXPECT_NEAR(collider->transform()->position().x, 2.f, 0.02f);
    EXPECT_EQ(collider->transform()->position().z, 0.f);
    Up({2, 1, 0});
    engine->Step();
    EXPECT_TRUE(manager->touchedObjects.empty());
    EXPECT_FALSE(collider->activeSelf());
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(c.click, 1);
}

TEST_F(MultiTouch, ObserversReplaceTheListAndTheirForwardersCannotBeRemovedByTheMethod) {
    auto* b = Make("B")->AddComponent<MultiTouchButton>();
    // Hit and Click raise the same counter, so the last check on s2 expects 2: one from OnDown and
    // one from OnClickDown.
    struct Sub {
        int n = 0;
        void Hit(MultiTouchObject*) { ++n; }
        void Click(GameObject*) { ++n; }
    } s1, s2;
    b->OnDown.Add(&s1, &Sub::Hit);
    b->OnDown.Add(&s1, &Sub::Hit);
    // AddObserverDownComplete drops what was subscribed before, here both entries of s1, and puts
    // in a forwarder that calls the method. Removing by method therefore finds no match, while the
    // plain OnPress subscription below is found.
    b->AddObserverDownComplete(&s2, &Sub::Hit);
    b->OnDown(b);
    EXPECT_EQ(s1.n, 0) << "the list was replaced";
    EXPECT_EQ(s2.n, 1);
    b->RemoveObserverDownComplete(&s2, &Sub::Hit);
    EXPECT_EQ(b->OnDown.Count(), 1u) << "the forwarder is not the method";
    b->OnPress.Add(&s1, &Sub::Hit);
    b->RemoveObserverPress(&s1, &Sub::Hit);
    EXPECT_EQ(b->OnPress.Count(), 0u) << "an ordinary subscription is removed";
    b->AddObserverUpComplete(&s1, &Sub::Hit);
    b->OnUp(b);
    EXPECT_EQ(s1.n, 1);

    b->OnClickComplete.Add(&s1, &Sub::Click);
    b->AddObserverOnClicked(&s2, &Sub::Click);
    b->OnClickComplete.Add(&s1, &Sub::Click);
    // One forwarder plus the later Add makes 2; had AddObserverOnClicked appended, it would be 3.
    EXPECT_EQ(b->OnClickComplete.Count(), 2u);
    b->ResetOnClickCompleteEvents();
    EXPECT_EQ(b->OnClickComplete.Count(), 0u);
    // A reset of an already empty list must be accepted too.
    b->ResetOnClickCompleteEvents();
    b->AddObserverOnClickedDown(&s2, &Sub::Click);
    b->OnClickDown(b->gameObject());
    EXPECT_EQ(s2.n, 2);
}

// 1080 pixels wide: a click may move 5 % of that, 54 pixels.
class MultiTouchNarrow : public MultiTouch {
protected:
    void Customize(EngineOptions& o) override {
        o.width = 1080;
        o.height = 675;
    }
};

TEST_F(MultiTouchNarrow, AButtonClicksWhenTheFingerMovedAtMost54PixelsOrAtTouchDownWhenToldSo) {
    Manager(true);
    // Offsets are in pixels. The limit comes from the width for vertical moves as well: 5 % of the
    // height would be 33.75, yet a dy of 54 still clicks. With atDown the click comes at
    // touch-down, so a later move of 200 changes nothing and the release adds no second click.
    struct Case {
        float dx, dy;
        bool atDown;
        int clicks, clicksDown;
    } cases[] = {{54, 0, false, 1, 0}, {55, 0, false, 0, 0}, {0, 54, false, 1, 0}, {-54, 0, false, 1, 0},
                 {0, -55, false, 0, 0}, {0, 0, true, 0, 1}, {200, 0, true, 0, 1}};
    Counts c;
    auto* b = Button("B", {0, 0, 0}, c);
    for (const auto& k : cases) {
        // Reset in place, because the button's handlers refer to this very object.
        c = {};
        b->onTouchDownClick = k.atDown;
        Vector2 at = Px({0, 0, 0});
        in().InjectTouch(0, TouchPhase::Began, at);
        engine->Step();
        EXPECT_EQ(c.clickDown, k.clicksDown) << "at touch-down " << k.dx;
        in().InjectTouch(0, TouchPhase::Moved, {at.x + k.dx, at.y + k.dy});
        engine->Step();
        in().InjectTouch(0, TouchPhase::Ended, {at.x + k.dx, at.y + k.dy});
        engine->StepFrames(3);
        EXPECT_EQ(c.click, k.clicks) << k.dx << ", " << k.dy;
        EXPECT_EQ(c.clickDown, k.clicksDown) << k.dx << ", " << k.dy;
        // One button serves every case, so it has to be free again before the next touch.
        EXPECT_FALSE(b->IsPressed());
    }
}
