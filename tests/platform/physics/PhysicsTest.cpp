/*
 * Checks the physics layer through small scenes: ray and point queries against 3D and flat
 * colliders, pointer messages, triggers and collisions. Helper components write the messages they
 * receive into one shared list or move objects with the pointer, and the tests compare that list
 * with the expected order. Pointer input is queued in screen pixels and takes effect as the engine
 * steps. The list and the physics settings outlive a single test, so the fixture resets them
 * around each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CameraRays.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PointerEvents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {

// Shared by all Probe components, so entries from different objects stand in the order in which
// they happened.
std::vector<std::string> gEvents;

// Records every pointer, trigger and collision report it gets.
class Probe : public Component {
public:
    // Ties message names to methods. There is no entry for leaving a 2D trigger, so that event
    // goes unrecorded.
    static void Describe(Describer<Probe>& d) {
        d.message("OnMouseDown", &Probe::Down);
        d.message("OnMouseUp", &Probe::Up);
        d.message("OnMouseUpAsButton", &Probe::Click);
        d.message("OnMouseDrag", &Probe::Drag);
        d.message("OnMouseEnter", &Probe::Enter);
        d.message("OnMouseExit", &Probe::Exit);
        d.message("OnTriggerEnter", &Probe::TriggerEnter);
        d.message("OnTriggerExit", &Probe::TriggerExit);
        d.message("OnCollisionEnter", &Probe::CollisionEnter);
        d.message("OnCollisionExit", &Probe::CollisionExit);
        d.message("OnTriggerEnter2D", &Probe::TriggerEnter2D);
    }
    // Starts with the object's name, giving entries such as "card down".
    void Log(const std::string& what) { gEvents.push_back(name() + " " + what); }
    void Down() { Log("down"); }
    void Up() { Log("up"); }
    void Click() { Log("click"); }
    // Only counted, because a drag comes every frame and would flood the list.
    void Drag() { ++drags; }
    void Enter() { Log("enter"); }
    void Exit() { Log("exit"); }
    void TriggerEnter(Collider* other) { Log("trigger-enter " + other->name()); }
    void TriggerExit(Collider* other) { Log("trigger-exit " + other->name()); }
    void CollisionEnter(Collision c) {
        // Keeps the direction of the first contact for the test to read; a later collision
        // overwrites it.
        normal = c.GetContact(0).normal;
        Log("collision-enter " + c.gameObject->name());
    }
    void CollisionExit(Collision c) { Log("collision-exit " + c.gameObject->name()); }
    void TriggerEnter2D(Collider2D* other) { Log("trigger2d-enter " + other->name()); }
    int drags = 0;
    Vector3 normal;
};
VL_COMPONENT(Probe)

// Follows the pointer while pressed, as the game's draggables do.
class Follow : public Component {
public:
    static void Describe(Describer<Follow>& d) {
        d.message("OnMouseDown", &Follow::Grab);
        // The drag message does the moving and there is no Update, so the object stays put unless
        // it is pressed.
        d.message("OnMouseDrag", &Follow::Move);
    }
    void Grab() { grabbed = true; }
    void Move() {
        Ray r;
        CameraRays::ScreenPointToRay(Input::mousePosition(), r);
        // Takes x and y from the pointer's ray and keeps the object's own z. Using the ray's start
        // is enough because the view's rays run parallel to the z axis.
        transform()->SetPosition({r.origin.x, r.origin.y, transform()->position().z});
    }
    bool grabbed = false;
};
VL_COMPONENT(Follow)

// Moves whatever each finger went down on, finger by finger.
class MultiDrag : public Component {
public:
    static void Describe(Describer<MultiDrag>&) {}
    void Update() override {
        for (const Touch& t : Input::touches()) {
            Ray r;
            CameraRays::ScreenPointToRay(t.position, r);
            if (t.phase == TouchPhase::Began) {
                RaycastHit hit;
                // A finger that hits nothing gets no entry here and moves nothing later.
                if (Physics::Raycast(r, hit, 100)) held[t.fingerId] = hit.gameObject();
            } else if (t.phase == TouchPhase::Moved && held[t.fingerId]) {
                // The lookup in the condition above adds an empty entry for a finger that hit
                // nothing; it holds no object, so this line is not reached for it.
                held[t.fingerId]->transform()->SetPosition({r.origin.x, r.origin.y, 0});
            } else if (t.phase == TouchPhase::Ended) {
                // Ids are used again by later touches, so a kept entry would let a new finger move
                // the old object.
                held.erase(t.fingerId);
            }
        }
    }
    // Keyed by finger id, not by place in the touch list, since places shift when a finger lifts.
    std::map<int, Ref<GameObject>> held;
};
VL_COMPONENT(MultiDrag)

GameObject* Box(const std::string& name, Vector3 at, Vector3 size = {1, 1, 1}) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    // The size is the full edge length: a box of size 1 at z 0 has its front face at z -0.5.
    go->AddComponent<BoxCollider>()->size = size;
    return go;
}

}  // namespace

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Clears what an earlier test left behind, after the base set-up has run.
        gEvents.clear();
        CameraRays::ResetProvider();
    }
    void TearDown() override {
        // Ignored name pairs are kept outside the engine, so without this they would silence
        // collisions in later tests.
        Physics::ClearIgnored();
        EngineTest::TearDown();
    }
    InputSystem& in() { return *InputSystem::Current(); }
    // The default view: 1280x800 pixels over x in [-8, 8] and y in [-5, 5].
    static Vector2 ScreenOf(float x, float y) { return {(x / 16.f + 0.5f) * 1280.f, (y / 10.f + 0.5f) * 800.f}; }
};

TEST_F(PhysicsTest, RayCastsHitTheNearestHittableCollider) {
    auto* front = Box("front", {0, 0, 0});
    auto* back = Box("back", {0, 0, 5});
    auto* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({3, 0, 0});
    ball->AddComponent<SphereCollider>()->radius = 1;
    auto* flat = Box("flat", {-3, 0, 0});
    flat->transform()->SetLocalScale({0, 1, 1});
    auto* big = Box("big", {6, 0, 0});
    big->transform()->SetLocalScale({2, 2, 2});

    struct Case { Vector3 origin; float maxDistance; const char* first; float distance; };
    // A front face at -0.5 seen from -10 gives 9.5, out of reach for a ray of length 5. The ray at
    // y 0.5 meets the sphere of radius 1 at a depth of sqrt(1 - 0.25) before its centre. The big
    // box has edges of 2, so x 6.9 lies inside its span from 5 to 7 and its face is 9 away;
    // unscaled it would end at 6.5.
    for (const Case& c : {Case{{0, 0, -10}, 100, "front", 9.5f}, Case{{0, 0, -10}, 5, "", 0},
                          Case{{0, 0, 0}, 100, "back", 4.5f},   // starts inside "front": not reported
                          Case{{3, 0.5f, -10}, 100, "ball", 10 - std::sqrt(0.75f)},
                          Case{{-3, 0, -10}, 100, "", 0},       // scale 0: not hittable
                          Case{{6.9f, 0, -10}, 100, "big", 9}}) {  // the box grew with its object
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, {0, 0, 1}, hit, c.maxDistance);
        EXPECT_EQ(got ? hit.gameObject()->name() : "", c.first) << c.origin.x << "," << c.origin.z;
        if (got) EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
    auto all = Physics::RaycastAll(Ray({0, 0, -10}, {0, 0, 1}), 20);
    // Within 20 units lie the faces at 9.5 and 14.5, listed with the nearest first.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject(), front);
    EXPECT_EQ(all[1].gameObject(), back);
    EXPECT_EQ(all[0].normal, Vector3(0, 0, -1));

    // Only the collider is switched off; the object itself stays active.
    front->GetComponent<BoxCollider>()->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.gameObject(), back) << "a disabled collider is not hit";

    float enter = 0;
    // A plane with normal z and distance -5 holds the points where z - 5 = 0, so a ray from z 0
    // along z meets it after 5.
    EXPECT_TRUE(Plane({0, 0, 1}, -5).Raycast(Ray({1, 1, 0}, {0, 0, 1}), enter));
    EXPECT_FLOAT_EQ(enter, 5);
    // This ray runs parallel to the plane and never meets it.
    EXPECT_FALSE(Plane({0, 0, 1}, -5).Raycast(Ray({1, 1, 0}, {1, 0, 0}), enter));
}

TEST_F(PhysicsTest, FlatQueriesSeeTheTwoDimensionalColliders) {
    auto* card = GameObject::Create("card");
    card->transform()->SetPosition({2, 0, 1});
    card->transform()->SetEulerAngles({0, 0, 45});
    card->AddComponent<BoxCollider2D>()->size = {2, 0.5f};
    auto* coin = GameObject::Create("coin");
    coin->transform()->SetPosition({-2, 0, 0});
    coin->AddComponent<CircleCollider2D>()->radius = 0.5f;

    struct Case { Vector2 point; const char* over; };
    // The card is turned by 45 degrees. (2.5, 0.5) lies on its long axis, 0.71 from the centre and
    // within the half length of 1; (2.5, -0.5) is as far off across the short side, where the half
    // width is 0.25. The coin's point is 0.45 from its centre, inside the radius of 0.5.
    for (const Case& c : {Case{{2.5f, 0.5f}, "card"}, Case{{2.5f, -0.5f}, ""}, Case{{-2.4f, 0.2f}, "coin"}, Case{{0, 0}, ""}}) {
        Collider2D* at = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(at ? at->name() : "", c.over) << c.point.x << "," << c.point.y;
        RaycastHit2D zero = Physics2D::Raycast(c.point, {0, 0});
        EXPECT_EQ(zero ? zero.gameObject()->name() : "", c.over) << "a ray of zero direction is a point test";
    }
    RaycastHit2D along = Physics2D::Raycast({-5, 0}, {1, 0});
    ASSERT_TRUE(along);
    EXPECT_EQ(along.gameObject(), coin);
    // From x -5 to the coin's left edge at -2 - 0.5 = -2.5. The card lies further along the same
    // ray, so the nearest collider wins.
    EXPECT_NEAR(along.distance, 2.5f, 1e-4f);
    auto through = Physics2D::GetRayIntersectionAll(Ray({2, 0, -10}, {0, 0, 1}));
    ASSERT_EQ(through.size(), 1u);
    // Flat colliders keep their depth for this query: the card is at z 1 and the ray starts at z
    // -10.
    EXPECT_NEAR(through[0].distance, 11, 1e-4f);
    RaycastHit hit3;
    EXPECT_FALSE(Physics::Raycast(Ray({2, 0, -10}, {0, 0, 1}), hit3)) << "3D casts pass through flat colliders";

    // A finger's trigger crossing a flat button: one enter.
    coin->AddComponent<Probe>();
    auto* finger = GameObject::Create("finger");
    finger->transform()->SetPosition({-5, 0, 0});
    finger->AddComponent<CircleCollider2D>()->isTrigger = true;
    // Kinematic, so the finger goes only where the loop puts it.
    finger->AddComponent<Rigidbody2D>()->SetKinematic(true);
    // Moves from x -5 to 1 in steps of 0.2, right across the coin. Steps shorter than the coin's
    // width of 1 keep the overlap from being jumped over, and several frames of overlap must still
    // give a single enter.
    for (int i = 0; i <= 30; ++i) {
        finger->transform()->SetPosition({-5 + 0.2f * i, 0, 0});
        engine->Step();
    }
    EXPECT_EQ(gEvents, std::vector<std::string>{"coin trigger2d-enter finger"});
}

TEST_F(PhysicsTest, PointerEventsOnColliders) {
    auto* card = Box("card", {0, 0, 0});
    card->AddComponent<Probe>();
    auto* other = Box("other", {4, 0, 0});
    other->AddComponent<Probe>();
    // In pixels these are (640, 400), (960, 400) and (240, 80).
    Vector2 onCard = ScreenOf(0, 0), onOther = ScreenOf(4, 0), onNothing = ScreenOf(-5, -4);

    // Released over the same collider: a click; elsewhere: only the up, to the pressed one.
    in().InjectMouseButton(0, true, onCard);
    // The press is in the first of these frames; the other two are the first two drags.
    engine->StepFrames(3);
    in().InjectMouseButton(0, false, onCard);
    engine->Step();
    in().InjectMouseButton(0, true, onCard);
    engine->Step();
    in().InjectMouseMove(onOther);
    // The third drag: it goes to the card that was pressed, although the pointer is now over the
    // other box.
    engine->Step();
    in().InjectMouseButton(0, false, onOther);
    engine->Step();
    in().InjectMouseMove(onNothing);
    engine->Step();
    // The second release comes over the other box, so the card gets its up without a click, and
    // the other box gets only the enter and exit.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"card enter", "card down", "card up", "card click", "card down",
                                                 "card exit", "other enter", "card up", "other exit"}));
    EXPECT_EQ(card->GetComponent<Probe>()->drags, 3) << "a drag every frame after the press while held";

    // An overlay collider in front hides the card; so does the widget layer.
    gEvents.clear();
    auto* overlay = Box("overlay", {0, 0, -5}, {20, 20, 1});
    overlay->AddComponent<Probe>();
    in().InjectMouseButton(0, true, onCard);
    in().InjectMouseButton(0, false, onCard);
    // Press and release are queued together and need a frame each.
    engine->StepFrames(2);
    overlay->GetComponent<BoxCollider>()->SetEnabled(false);
    // Claims the screen left of x 700, which includes the card at x 640. From here on only the
    // overlay box's exit may be recorded.
    int token = PointerEvents::AddOverlay([&](const Vector2& p) { return p.x < 700; });
    in().InjectMouseButton(0, true, onCard);
    in().InjectMouseButton(0, false, onCard);
    engine->StepFrames(2);
    // The test function is called through a reference to local scope, so it must be unregistered
    // before the test ends.
    PointerEvents::RemoveOverlay(token);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"overlay enter", "overlay down", "overlay up", "overlay click",
                                                 "overlay exit"}));
}

TEST_F(PhysicsTest, ADisabledDraggableStillGetsItsPressAndCrossesAZoneOnce) {
    // The zone lies behind the piece, so the pointer stays on the piece.
    auto* zone = Box("zone", {0, 0, 0.5f}, {1, 4, 1});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<Probe>();
    // The piece reaches from z -1 to 1 and the zone from 0 to 1: they overlap in depth, yet the
    // piece's front face is nearer to the viewer.
    auto* piece = Box("piece", {-4, 0, 0}, {0.5f, 0.5f, 2});
    auto* body = piece->AddComponent<Rigidbody>();
    // The component sets the position itself, so the body must not be moved by forces or gravity.
    body->isKinematic = true;
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezePositionZ;
    auto* follow = piece->AddComponent<Follow>();
    follow->SetEnabled(false);
    engine->Step();

    in().InjectMouseButton(0, true, ScreenOf(-4, 0));
    engine->Step();
    EXPECT_TRUE(follow->grabbed) << "the press reaches a disabled component";
    for (int i = 1; i <= 40; ++i) {
        // Forty steps of 0.2 units from x -4 to 4. The piece overlaps the zone while its centre is
        // within 0.75 of the zone's, which lasts several frames.
        in().InjectMouseMove(ScreenOf(-4 + 8.f * i / 40, 0));
        engine->Step();
    }
    in().InjectMouseButton(0, false, ScreenOf(4, 0));
    engine->StepFrames(3);
    EXPECT_NEAR(piece->transform()->position().x, 4, 0.01f);
    // Only the zone has a Probe, so only its side is listed. A plain "zone enter" would mean that
    // the pointer had slipped off the piece.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"zone trigger-enter piece", "zone trigger-exit piece"}));
}

TEST_F(PhysicsTest, TwoFingersMoveTwoObjectsAtOnce) {
    GameObject::Create("hands")->AddComponent<MultiDrag>();
    auto* a = Box("a", {-4, 0, 0});
    auto* b = Box("b", {4, 0, 0});
    in().InjectTouch(0, TouchPhase::Began, ScreenOf(-4, 0));
    in().InjectTouch(1, TouchPhase::Began, ScreenOf(4, 0));
    // Both presses are taken up in one frame, so each finger picks its own object before any
    // movement.
    engine->Step();
    for (int i = 1; i <= 10; ++i) {
        in().InjectTouch(0, TouchPhase::Moved, ScreenOf(-4, -0.3f * i));
        in().InjectTouch(1, TouchPhase::Moved, ScreenOf(4 - 0.2f * i, 0.3f * i));
        engine->Step();
    }
    // After ten steps the first finger has gone 3 down from (-4, 0), and the second 2 left and 3
    // up from (4, 0).
    EXPECT_NEAR(a->transform()->position().x, -4, 1e-3f);
    EXPECT_NEAR(a->transform()->position().y, -3, 1e-3f);
    EXPECT_NEAR(b->transform()->position().x, 2, 1e-3f);
    EXPECT_NEAR(b->transform()->position().y, 3, 1e-3f);
}

TEST_F(PhysicsTest, CollisionsReportTheirNormalUnlessIgnored) {
    // The floor's top is at y -1.5, and the piece's lower edge starts 1.25 above it.
    auto* floor = Box("floor", {0, -2, 0}, {10, 1, 1});
    floor->AddComponent<Probe>();
    auto* piece = Box("piece", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto* probe = piece->AddComponent<Probe>();
    auto* body = piece->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation;
    auto* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({3, 0, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* ballProbe = ball->AddComponent<Probe>();
    ball->AddComponent<Rigidbody>();
    engine->StepSeconds(0.6);
    // Sorted because the order in which separate pairs are reported is not what is being checked.
    std::sort(gEvents.begin(), gEvents.end());
    EXPECT_EQ(gEvents, (std::vector<std::string>{"ball collision-enter floor", "floor collision-enter ball",
                                                 "floor collision-enter piece", "piece collision-enter floor"}));
    EXPECT_EQ(probe->normal, Vector3(0, 1, 0)) << "from the floor towards the falling piece";
    EXPECT_NEAR(ballProbe->normal.y, 1, 1e-4f);
    EXPECT_LT(piece->transform()->position().y, -1.5f) << "contacts are reported, not resolved";
    gEvents.clear();
    // Nothing stops the fall, so both bodies pass out through the floor's underside, and each pair
    // reports its end once on both sides.
    engine->StepSeconds(1.0);
    std::sort(gEvents.begin(), gEvents.end());
    EXPECT_EQ(gEvents, (std::vector<std::string>{"ball collision-exit floor", "floor collision-exit ball",
                                                 "floor collision-exit piece", "piece collision-exit floor"}));

    // A force pushes sideways; a pair of ignored names reports nothing.
    gEvents.clear();
    auto* left = Box("left", {3, 0, 0});
    auto* right = Box("right", {0, 5, 0});
    right->AddComponent<Probe>();
    left->AddComponent<Probe>();
    auto* fall = right->AddComponent<Rigidbody>();
    fall->AddForce({-100, 0, 0});
    // Set while the two boxes are still apart, so their first contact is already covered.
    Physics::IgnoreCollisionsBetweenNames("left", "right");
    engine->StepSeconds(0.02);
    EXPECT_LT(fall->velocity.x, -1.5f);
    // Puts the box right onto the other one, an overlap that would be reported if the pair were
    // not ignored.
    right->transform()->SetPosition({3, 0, 0});
    // Stops the speed gained from the force and the fall from carrying the box away during the
    // wait.
    fall->isKinematic = true;
    engine->StepSeconds(0.2);
    EXPECT_EQ(gEvents, std::vector<std::string>{});
}
