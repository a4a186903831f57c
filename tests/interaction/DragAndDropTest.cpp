/*
 * Tests dragging objects onto drop zones, from the press to the end of the snap or of the glide
 * home. A sticker follows the pointer. At the release, or at entry in trigger mode, zones are
 * asked through CheckMatching whether they take it; a zone that does links it, sends its drop
 * message and snaps it into place, and a refused sticker returns to its start. Some tests drive
 * all this with the simulated pointer, others set the dragging flag and call CheckMatching
 * directly. Messages land in one global list, whose order is part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/DnDEventReceiver.h"
#include "interaction/DnDPlayAnimation.h"
#include "interaction/DragAndDropStartingToRead.h"
#include "interaction/InteractionFixture.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "interaction/ScriptMultiDropZone.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"

using namespace vl;

namespace {

// Shared by the recorder component and by the stickers' own OnDrop callback, so one list shows how
// the two kinds of notification interleave.
std::vector<std::string> gHeard;

// The receiver of the zones' and the forwarder's messages.
struct DropRecorder : Component {
    // The registered strings are what senders use, and some differ from the method names: "OnDrop"
    // reaches Drop, for instance. Dropped and Filled come from zones, the four On... messages from
    // the forwarder.
    static void Describe(Describer<DropRecorder>& d) {
        d.message("Dropped", &DropRecorder::Dropped);
        d.message("Filled", &DropRecorder::Filled);
        d.message("OnDragStart", &DropRecorder::DragStart);
        d.message("OnDragEnd", &DropRecorder::DragEnd);
        d.message("OnPositionRestored", &DropRecorder::Restored);
        d.message("OnDrop", &DropRecorder::Drop);
    }
    static std::string Name(GameObject* g) { return g ? g->name() : "null"; }
    void Dropped(GameObject* zone) { gHeard.push_back("Dropped(" + Name(zone) + ")"); }
    void Filled(GameObject* zone) { gHeard.push_back("Filled(" + Name(zone) + ")"); }
    void DragStart() { gHeard.push_back("OnDragStart"); }
    void DragEnd() { gHeard.push_back("OnDragEnd"); }
    void Restored() { gHeard.push_back("OnPositionRestored"); }
    void Drop(GameObject* zone) { gHeard.push_back("OnDrop(" + Name(zone) + ")"); }
};
VL_COMPONENT(DropRecorder)

// A level that refuses every answer at its drop.
struct Refuser : Component {
    static void Describe(Describer<Refuser>& d) { d.message("Dropped", &Refuser::Dropped); }
    // Runs inside the zone's own drop message, when the link already exists, so GetObjectLinked
    // has an object to return. Both sides have to be cleared: Unlink frees the sticker but leaves
    // the zone's record as it is, and UnlinkObject empties that.
    void Dropped(GameObject* zone) {
        auto* z = zone->GetComponent<ScriptDropZone>();
        z->GetObjectLinked()->GetComponent<ScriptDragAndDrop>()->Unlink(true, false);
        z->UnlinkObject();
    }
};
VL_COMPONENT(Refuser)

using Heard = std::vector<std::string>;

}  // namespace

// Draggables rest at z -0.5, nearer the camera than the zones' triggers
// (centre z 0.5, 2 deep), so the pointer finds them first.
class DragDrop : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        gHeard.clear();
        receiver = Make("Receiver");
        receiver->AddComponent<DropRecorder>();
    }
    // Makes a draggable with home-going switched on and counts its events. Start, end and restore
    // go into counters and only OnDrop goes into gHeard, so the expected lists in the tests hold
    // no drag entries unless a forwarder sends them. The callbacks capture the fixture, which
    // therefore has to outlive the sticker's events.
    template <class D = ScriptDragAndDrop>
    D* Sticker(const std::string& name, Vector3 at, int tag = 1) {
        GameObject* go = Make(name, at);
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
        D* d = go->template AddComponent<D>();
        d->tagDragAndDrop = tag;
        d->restorePosition = true;
        d->OnDragStart.Add([this] { ++starts; });
        d->OnDragEnd.Add([this] { ++ends; });
        d->OnRestorePosition.Add([this] { ++restores; });
        d->OnDrop.Add([] { gHeard.push_back("OnDrop"); });
        return d;
    }
    // The box is 2 units wide, so a zone covers one unit to each side of its centre. The receiver
    // hears "Dropped" when an object is taken and "Filled" when its snap has ended.
    template <class Z = ScriptDropZone>
    Z* Zone(const std::string& name, Vector3 at, int tag = 1) {
        GameObject* go = Make(name, at);
        go->AddComponent<BoxCollider>()->size = Vector3(2, 2, 2);
        Z* z = go->template AddComponent<Z>();
        z->tagDragAndDrop = tag;
        z->target = receiver;
        z->functionOnDrop = "Dropped";
        z->functionZoneFilled = "Filled";
        return z;
    }
    Vector3 At(Component* c) const { return c->transform()->position(); }
    GameObject* receiver = nullptr;
    int starts = 0, ends = 0, restores = 0;
};

TEST_F(DragDrop, TheGrabbedPointStaysUnderThePointerNearerTheCameraAndDepthComesBackOnRelease) {
    auto* s = Sticker("S", {-3, 2, -0.5f});
    s->restorePosition = false;
    engine->Step();
    // The grab is 0.2 to the right of the centre and 0.1 above it, and that offset must hold for
    // the whole drag: with the pointer at (1, -1) the centre is at (0.8, -1.1).
    Down({-2.8f, 2.1f, 0});
    EXPECT_TRUE(s->IsDragging());
    EXPECT_EQ(starts, 1);
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, -1, 0)}) {
        MoveTo(p);
        EXPECT_NEAR(At(s).x, p.x - 0.2f, 0.02f);
        EXPECT_NEAR(At(s).y, p.y - 0.1f, 0.02f);
        // The resting depth of -0.5 moves 0.25 towards the camera while dragged, and the release
        // has to take exactly that away again.
        EXPECT_NEAR(At(s).z, -0.75f, 1e-4f) << "zOffsetOnDrag nearer the camera";
    }
    Up({1, -1, 0});
    EXPECT_NEAR(At(s).z, -0.5f, 1e-5f);
    EXPECT_NEAR(At(s).x, 0.8f, 0.02f) << "without restorePosition it stays";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(s->IsDragging());
    // Longer than the two seconds of a glide home, so an unwanted return would have finished and
    // been counted.
    engine->StepSeconds(2.5);
    EXPECT_NEAR(At(s).x, 0.8f, 0.02f);
    EXPECT_EQ(restores, 0);
}

TEST_F(DragDrop, ARefusedDropGlidesHomeInTwoSecondsAndAPressOnTheWayStopsItAndDragsOn) {
    auto* s = Sticker("S", {-3, 2, -0.5f});
    auto* other = Zone("OtherTag", {2, 0, 0.5f}, 2);
    engine->Step();
    DragMouse({-3, 2, 0}, {2, 0, 0});
    EXPECT_EQ(other->objectLinked.get(), nullptr) << "another tag is refused";
    EXPECT_TRUE(s->restoringPosition);
    // Stops short of the two seconds on purpose: the sticker must still be away from home and the
    // event not yet sent. The next 0.55 s bring the total to 2.05 s.
    engine->StepSeconds(1.5);
    EXPECT_EQ(restores, 0);
    EXPECT_GT(Vector3::Distance(At(s), {-3, 2, -0.5f}), 1e-3f);
    engine->StepSeconds(0.55);
    EXPECT_EQ(restores, 1);
    EXPECT_LT(Vector3::Distance(At(s), {-3, 2, -0.5f}), 1e-4f);
    EXPECT_FALSE(s->restoringPosition);

    DragMouse({-3, 2, 0}, {4, -3, 0});
    engine->StepSeconds(0.3);
    // The place in mid-glide is read first, because the press has to hit the sticker where it is
    // now. It is grabbed at its centre, so it then follows the pointer without an offset.
    Vector3 caught = At(s);
    ASSERT_TRUE(s->restoringPosition);
    Down(caught);
    EXPECT_FALSE(s->restoringPosition);
    MoveTo({0, -4, 0});
    EXPECT_NEAR(At(s).x, 0.f, 0.05f) << "dragged on from where it was caught";
    // Holds the sticker for longer than the interrupted glide had left. If that glide were still
    // running, it would pull the sticker home and raise the count to 2.
    engine->StepSeconds(2.5);
    EXPECT_EQ(restores, 1) << "the stopped return says nothing";
    Up({0, -4, 0});
    engine->StepSeconds(2.1);
    EXPECT_EQ(restores, 2);
    EXPECT_LT(Vector3::Distance(At(s), {-3, 2, -0.5f}), 1e-4f);
}

// First covers x 1 to 3 and Second x 2 to 4. Coming from the left the sticker enters First before
// Second, and the release at 2.6 lies in both. First takes it if the tag fits; otherwise the
// question passes on to Second.
TEST_F(DragDrop, OverlappingZonesAreAskedInTheOrderTheyWereEntered) {
    struct Case {
        int firstTag;
        const char* takes;
    } cases[] = {{1, "First"}, {2, "Second"}};
    for (const auto& k : cases) {
        auto* s = Sticker("S", {-3, 0, -0.5f});
        auto* first = Zone("First", {2, 0, 0.5f}, k.firstTag);
        auto* second = Zone("Second", {3, 0, 0.5f}, 1);
        engine->Step();
        DragMouse({-3, 0, 0}, {2.6f, 0, 0}, 20);
        ASSERT_EQ(s->dropZone.get() ? s->dropZone->name() : "none", k.takes);
        EXPECT_EQ((k.firstTag == 1 ? first : second)->objectLinked.get(), s->gameObject());
        EXPECT_FALSE(s->draggable);
        EXPECT_EQ(s->objectLinked->name(), k.takes);
        // The next case uses the same names and places, so all three objects must be gone at once
        // or the old zones would answer too.
        for (Component* c : {static_cast<Component*>(s), static_cast<Component*>(first), static_cast<Component*>(second)})
            Object::DestroyImmediate(c->gameObject());
        gHeard.clear();
    }
}

// Compares Unlink with both arguments true, which puts the sticker home at once and makes it
// draggable again about two seconds later, with both false, where it glides home and stays
// undraggable.
TEST_F(DragDrop, UnlinkSendsHomeAtOnceOrGlidingAndMakesDraggableLaterOnlyWhenAsked) {
    auto* s = Sticker("S", {-3, 2, -0.5f});
    auto* zone = Zone("Zone", {2, 0, 0.5f});
    engine->Step();
    DragMouse({-3, 2, 0}, {2, 0, 0});
    ASSERT_EQ(s->dropZone.get(), zone);
    s->Unlink(true, true);
    EXPECT_EQ(restores, 1) << "at once";
    EXPECT_LT(Vector3::Distance(At(s), {-3, 2, -0.5f}), 1e-5f);
    EXPECT_EQ(s->dropZone.get(), nullptr);
    EXPECT_EQ(zone->objectLinked.get(), s->gameObject()) << "the zone's record is the caller's";
    // Unlink came while the snap to the zone was still under way. A snap that was not stopped
    // would have moved the sticker visibly by now.
    engine->StepSeconds(1.0);
    EXPECT_LT(Vector3::Distance(At(s), {-3, 2, -0.5f}), 1e-5f) << "the snap does not carry it off again";
    EXPECT_FALSE(s->draggable);
    engine->StepSeconds(1.05);
    EXPECT_TRUE(s->draggable);
    EXPECT_FALSE(s->IsDragging());

    // Unlink left the zone's record filled, and a filled zone refuses the next object, so the
    // second drop works only after this.
    zone->UnlinkObject();
    DragMouse({-3, 2, 0}, {2, 0, 0});
    ASSERT_EQ(s->dropZone.get(), zone);
    // Lets the snap finish, so that the coming glide starts from the zone and has no other
    // movement to stop.
    engine->StepSeconds(2.1);
    s->Unlink(false, false);
    engine->Step();
    EXPECT_TRUE(s->restoringPosition);
    EXPECT_EQ(restores, 1);
    engine->StepSeconds(2.05);
    EXPECT_EQ(restores, 2);
    EXPECT_LT(Vector3::Distance(At(s), {-3, 2, -0.5f}), 1e-4f);
    // Far beyond the delay after which the first Unlink gave dragging back, so false here means
    // that it will not come on its own.
    engine->StepSeconds(3);
    EXPECT_FALSE(s->draggable);
    Down({-3, 2, 0});
    // The two earlier drags account for both starts; the press just made added none.
    EXPECT_EQ(starts, 2) << "an undraggable object ignores the pointer";
}

// With OnTriggerEnter the zone takes the sticker during the drag. From then on it is undraggable,
// so it follows neither the pointer nor reacts to the release.
TEST_F(DragDrop, InTriggerModeTheZoneTakesItWhileHeldAndTheReleaseDoesNothing) {
    auto* s = Sticker("S", {-3, 2, -0.5f});
    s->dropType = DragAndDropType::OnTriggerEnter;
    auto* zone = Zone("Zone", {2, 0, 0.5f});
    engine->Step();
    Down({-3, 2, 0});
    // Moves in ten small steps, so that the sticker passes into the trigger while it is held and
    // does not jump there in one frame.
    for (int i = 1; i <= 10; ++i) MoveTo(Vector3(-3, 2, 0) + Vector3(5, -2, 0) * (i / 10.f));
    ASSERT_EQ(zone->objectLinked.get(), s->gameObject());
    EXPECT_FALSE(s->draggable);
    MoveTo({-4, -4, 0});
    EXPECT_GT(At(s).x, 0.f) << "it no longer follows the pointer";
    Up({-4, -4, 0});
    // The release was ignored along with the rest of the pointer, so no end is reported and the
    // dragging flag stays set. Code that reads IsDragging in this mode must expect that.
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(s->IsDragging());
    engine->StepSeconds(2.1);
    EXPECT_EQ(gHeard, (Heard{"OnDrop", "Dropped(Zone)", "Filled(Zone)"}));
}

// Disabling before the first step keeps the start-up from running, so startPosition is still the
// zero vector. Pointer and trigger events reach the component all the same, and the drop succeeds.
TEST_F(DragDrop, ADraggableAddedDisabledStillGetsPressesAndZoneEntries) {
    GameObject* go = Make("S", {-3, 2, -0.5f});
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>();
    auto* s = go->AddComponent<ScriptDragAndDrop>();
    s->SetEnabled(false);
    s->tagDragAndDrop = 1;
    auto* zone = Zone("Zone", {2, 0, 0.5f});
    engine->StepFrames(2);
    EXPECT_EQ(s->startPosition, Vector3()) << "its start-up did not run";
    DragMouse({-3, 2, 0}, {2, 0, 0});
    EXPECT_EQ(zone->objectLinked.get(), go);
}

TEST_F(DragDrop, ZonesRefuseWrongTagsLinkedOrUndraggedObjectsButTheMultiZoneTakesAnUndraggedOne) {
    auto* plain = Zone("Plain", {2, 0, 0.5f});
    auto* multi = Zone<ScriptMultiDropZone>("Multi", {-2, -3, 0.5f});
    multi->tagDragAndDropList = {1, 3};
    engine->Step();
    // Has no draggable component. It is refused like the null pointer, and both kinds of misuse
    // leave a warning and do not crash.
    GameObject* bare = Make("Bare");
    EXPECT_FALSE(plain->CheckMatching(nullptr));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "ScriptDropZone :: CheckMatching called with a null parameter"));
    EXPECT_FALSE(plain->CheckMatching(bare));
    EXPECT_FALSE(multi->CheckMatching(bare));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "ScriptMultiDropZone :: CheckMatching called with an object that is not draggable"));

    // The two zones differ in one row only: the multi zone does not ask whether the object is
    // being dragged. Tag and existing link count for both.
    struct Case {
        const char* what;
        int tag;
        bool dragging, linked;
        bool plainTakes, multiTakes;
    } cases[] = {
        {"another tag", 2, true, false, false, false},
        {"already linked", 1, true, true, false, false},
        {"not dragged", 1, false, false, false, true},
        {"dragged, right tag", 1, true, false, true, true},
    };
    for (const auto& k : cases) {
        // The multi zone is called through a pointer to its base, so its different answer also
        // depends on CheckMatching being virtual.
        for (ScriptDropZone* z : {plain, static_cast<ScriptDropZone*>(multi)}) {
            auto* s = Sticker("S", {-3, 2, -0.5f}, k.tag);
            // Takes the place of a pointer drag, so that CheckMatching can be tried alone with any
            // combination of flags.
            s->m_IsDragging = k.dragging;
            if (k.linked) s->dropZone = z;
            bool want = z == plain ? k.plainTakes : k.multiTakes;
            EXPECT_EQ(z->CheckMatching(s->gameObject()), want) << k.what << " on " << z->name();
            EXPECT_EQ(z->objectLinked.get() == s->gameObject(), want) << k.what;
            // Empties the record before the next case; otherwise a refusal could come from the
            // filled zone and not from the condition under test.
            z->UnlinkObject();
            Object::DestroyImmediate(s->gameObject());
        }
    }
}

TEST_F(DragDrop, AFilledZoneRefusesASecondObjectUnlessItMayLinkMoreThanOne) {
    auto* zone = Zone("Zone", {2, 0, 0.5f});
    auto* a = Sticker("A", {-3, 2, -0.5f});
    auto* b = Sticker("B", {-3, -2, -0.5f});
    auto* c = Sticker("C", {-3, -3, -0.5f});
    engine->Step();
    for (auto* s : {a, b, c}) s->m_IsDragging = true;
    EXPECT_TRUE(zone->CheckMatching(a->gameObject()));
    EXPECT_FALSE(zone->CheckMatching(b->gameObject()));
    zone->canLinkMoreThanOne = true;
    EXPECT_TRUE(zone->CheckMatching(c->gameObject()));
    // objectLinked holds a single object, the latest. The earlier one still points at the zone, so
    // the links of the objects and the zone's record no longer mirror each other once more than
    // one may be linked.
    EXPECT_EQ(zone->objectLinked.get(), c->gameObject()) << "the record is replaced";
    EXPECT_EQ(a->dropZone.get(), zone) << "the first stays linked to the zone";
}

TEST_F(DragDrop, TheZoneTellsTheDropThenTheEndOfTheSnapAndNotWhenAPressStopsIt) {
    auto* zone = Zone("Zone", {0, 0, 0.5f});
    GameObject* spot = Make("Spot", {2, 0, -0.5f});
    spot->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    zone->snapPosition = spot;
    zone->snapUseTime = false;
    // With snapUseTime false this is a speed for the movement: 2 units at 4 units a second take
    // 0.5 s. The looks at 0.45 s and 0.55 s lie on either side of the end. The scale still treats
    // the same value as a duration, so it needs 4 s.
    zone->snapTime = 4;
    zone->snapScale = true;
    zone->DEBUG = true;
    auto* s = Sticker("S", {0, 0, -0.5f});
    engine->Step();
    s->m_IsDragging = true;
    ASSERT_TRUE(zone->CheckMatching(s->gameObject()));
    EXPECT_EQ(gHeard, (Heard{"OnDrop", "Dropped(Zone)"}));
    engine->StepSeconds(0.45);
    EXPECT_LT(At(s).x, 2.f);
    EXPECT_EQ(gHeard.size(), 2u) << "2 units at 4 units a second: 0.5 s";
    engine->StepSeconds(0.1);
    EXPECT_NEAR(At(s).x, 2.f, 1e-4f);
    EXPECT_EQ(gHeard, (Heard{"OnDrop", "Dropped(Zone)", "Filled(Zone)"}));
    EXPECT_TRUE(Log::Contains("Snap"));
    engine->StepSeconds(4);
    EXPECT_NEAR(s->transform()->localScale().x, 1.5f, 1e-4f) << "scaled over snapTime even as a speed";

    // A snap interrupted by a press (a level made the object draggable again) ends without a word.
    gHeard.clear();
    // The zone still records the first sticker and would refuse the next one.
    zone->UnlinkObject();
    zone->snapUseTime = true;
    zone->snapTime = 2;
    auto* t = Sticker("T", {-3, -3, -0.5f});
    engine->Step();
    t->m_IsDragging = true;
    ASSERT_TRUE(zone->CheckMatching(t->gameObject()));
    engine->StepSeconds(0.5);
    // Taking the sticker made it undraggable, and the press would be ignored. Allowing it again
    // lets the press stop the snap a quarter of the way through its 2 s.
    t->draggable = true;
    Down(At(t));
    Up(At(t));
    engine->StepSeconds(2.5);
    EXPECT_EQ(std::count(gHeard.begin(), gHeard.end(), "Filled(Zone)"), 0);
}

// A shredder's mouth carries two zones, one per answer: the end of a snap
// is told by the zone that took the object, never by its neighbour.
TEST_F(DragDrop, OfTwoZonesOnOneObjectOnlyTheOneThatTookTheObjectTellsTheEndOfTheSnap) {
    // Only this zone has a function for the filled zone. Both share one object and therefore one
    // name in the messages, so a "Filled(Mouth)" in the list could come from no other zone than
    // this one.
    auto* eats = Zone("Mouth", {0, 0, 0.5f}, 1);
    auto* refuses = eats->gameObject()->AddComponent<ScriptDropZone>();
    refuses->tagDragAndDrop = 2;
    refuses->target = receiver;
    refuses->functionOnDrop = "Dropped";
    refuses->snapTime = 0.3f;
    auto* s = Sticker("S", {3, 0, -0.5f}, 2);
    engine->Step();
    s->m_IsDragging = true;
    ASSERT_FALSE(eats->CheckMatching(s->gameObject()));
    ASSERT_TRUE(refuses->CheckMatching(s->gameObject()));
    engine->StepSeconds(0.5);
    EXPECT_NEAR(At(s).x, 0.f, 1e-4f);
    EXPECT_EQ(gHeard, (Heard{"OnDrop", "Dropped(Mouth)"})) << "the eating zone took nothing";
}

// A level that refuses the answer at the drop sends the sticker home from the
// zone's own message; the snap must not pull it back onto the zone.
TEST_F(DragDrop, AStickerSentHomeByTheDropMessageIsNotSnappedBack) {
    auto* zone = Zone("Zone", {0, 0, 0.5f});
    zone->target = Make("Level");
    zone->target->AddComponent<Refuser>();
    zone->snapTime = 0.3f;
    auto* s = Sticker("S", {3, 0, -0.5f});
    // Longer than the snap's 0.3 s. If both movements ran, the glide home could still hide the
    // snap at the end, so the 0.7 s step waits for both before the position is compared.
    s->restorePositionTime = 0.5f;
    engine->Step();
    // Moved only after the step, so that the start recorded as home is x 3 and the drop happens
    // away from it.
    s->transform()->SetPosition({0.5f, 0, -0.5f});
    s->m_IsDragging = true;
    ASSERT_TRUE(zone->CheckMatching(s->gameObject()));
    engine->StepSeconds(0.7);
    EXPECT_NEAR(At(s).x, 3.f, 1e-4f) << "home, not on the zone";
    EXPECT_EQ(zone->GetObjectLinked(), nullptr);
}

TEST_F(DragDrop, ASpeedOfZeroSnapsAtOnceWithAWarning) {
    auto* zone = Zone("Zone", {2, 0, -0.5f});
    zone->snapUseTime = false;
    // With a speed the duration is distance divided by speed, which 0 does not allow. The zone
    // places the sticker by the next frame, still reports it as filled and warns.
    zone->snapTime = 0;
    auto* s = Sticker("S", {-3, 2, -0.5f});
    engine->Step();
    s->m_IsDragging = true;
    ASSERT_TRUE(zone->CheckMatching(s->gameObject()));
    engine->Step();
    EXPECT_NEAR(At(s).x, 2.f, 1e-5f);
    EXPECT_EQ(gHeard.back(), "Filled(Zone)");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "snapTime 0 is no speed"));
}

TEST_F(DragDrop, TheMultiZoneIsShutTwoSecondsAndGlidesKeepingTheObjectsDepth) {
    auto* zone = Zone<ScriptMultiDropZone>("Multi", {2, 0, 0.5f});
    zone->tagDragAndDropList = {3, 1, 3};
    zone->snapScale = true;
    zone->transform()->SetLocalScale({2, 2, 2});
    auto* box = zone->GetComponent<BoxCollider>();
    // The collider is off as soon as the zone is made and comes on after two seconds: still off at
    // 1.9 s, on at 2.05 s. Until then no sticker can enter it.
    EXPECT_FALSE(box->enabled());
    engine->StepSeconds(1.9);
    EXPECT_FALSE(box->enabled());
    engine->StepSeconds(0.15);
    EXPECT_TRUE(box->enabled());

    // Starts with a stale value to show that the list is emptied first. Tag 3 stands at indexes 0
    // and 2 of {3, 1, 3}.
    std::vector<int> where{7};
    EXPECT_TRUE(zone->GetIndexesOfCorrespondingTag(3, where));
    EXPECT_EQ(where, (std::vector<int>{0, 2}));
    // The result is true even for a tag that is not in the list, so callers have to look at the
    // indexes to know whether there was a match.
    EXPECT_TRUE(zone->GetIndexesOfCorrespondingTag(5, where));
    EXPECT_TRUE(where.empty());

    auto* s = Sticker("S", {-2, 0, -0.5f});
    engine->Step();
    ASSERT_TRUE(zone->CheckMatching(s->gameObject()));
    engine->StepSeconds(0.5);
    // The way is 4 units long and the step a quarter of the 2 s. Even movement would have covered
    // 1 unit; with the slow beginning it must be under 4 * 0.05 = 0.2.
    EXPECT_LT(At(s).x, -2 + 4 * 0.05f) << "ease-in: a quarter of the way in time is barely moved";
    engine->StepSeconds(0.5);
    EXPECT_NEAR(At(s).x, 0.f, 0.3f) << "half way at half time";
    engine->StepSeconds(1.1);
    EXPECT_NEAR(At(s).x, 2.f, 1e-4f);
    EXPECT_NEAR(At(s).z, -0.5f, 1e-5f) << "its own depth";
    // The zone has scale 2 and snapScale set, so a plain zone's behaviour would have changed the
    // sticker's scale here.
    EXPECT_EQ(s->transform()->localScale(), Vector3(1, 1, 1)) << "snapScale is not the multi zone's";
    EXPECT_EQ(gHeard, (Heard{"OnDrop", "Dropped(Multi)", "Filled(Multi)"}));
}

TEST_F(DragDrop, TheEventReceiverSendsItsFourMessagesInOrderAndNothingOnceDestroyed) {
    auto* s = Sticker("S", {-3, 2, -0.5f});
    auto* forward = s->gameObject()->AddComponent<DnDEventReceiver>();
    forward->target = receiver;
    // The two zones stand at different heights and only the lower one has the sticker's tag, so
    // one sticker goes first through a refused drop and then through an accepted one.
    Zone("Refuses", {2, 2, 0.5f}, 2);
    Zone("Takes", {2, -2, 0.5f}, 1);
    engine->Step();
    DragMouse({-3, 2, 0}, {2, 2, 0});
    engine->StepSeconds(2.1);
    EXPECT_EQ(gHeard, (Heard{"OnDragStart", "OnDragEnd", "OnPositionRestored"}));
    gHeard.clear();
    DragMouse({-3, 2, 0}, {2, -2, 0});
    // The plain "OnDrop" is the sticker's own event and "OnDrop(Takes)" the forwarded message.
    // Both come before the zone tells its target, and the drag has already ended by then.
    EXPECT_EQ(gHeard, (Heard{"OnDragStart", "OnDragEnd", "OnDrop", "OnDrop(Takes)", "Dropped(Takes)"}));

    gHeard.clear();
    Object::Destroy(forward);
    s->RestorePosition(true);
    engine->Step();
    s->Unlink(true, true);
    EXPECT_EQ(gHeard, Heard{}) << "a destroyed forwarder says nothing";
    // Counts subscriptions directly, because silence alone could also mean that no event was
    // raised. The fixture added one when it made the sticker, so the forwarder's own must be gone.
    EXPECT_EQ(s->OnDragStart.Count(), 1u) << "only the test's own subscription is left";
}

TEST_F(DragDrop, WaitingCharactersLeanInWhileADragLastsAndBackFromTheEndAfterIt) {
    auto clip = Resources::Load<AnimationClip>("anims/wiggle");
    ASSERT_TRUE(clip);
    auto character = [&](const char* name, Vector3 at) {
        GameObject* go = Make(name, at);
        go->SetTag("Character");
        GameObject* face = Make("Face");
        face->transform()->SetParent(go->transform(), false);
        go->AddComponent<Animation>()->AddClip(clip, "wiggle");
        return go;
    };
    GameObject* waiting = character("Waiting", {4, 3, 0});
    GameObject* served = character("Served", {-4, 3, 0});
    auto* zone = served->AddComponent<ScriptDropZone>();
    // Any object will do here: a character whose own zone already holds something is no longer
    // waiting, and the animation must leave it out.
    zone->objectLinked = receiver;
    auto* play = receiver->AddComponent<DnDPlayAnimation>();
    play->tagObjectAnimated = "Character";
    play->OnDragStartAnim = "wiggle";
    engine->Step();
    ASSERT_EQ(play->characters.size(), 2u);
    AnimationState* w = waiting->GetComponent<Animation>()->GetState("wiggle");
    AnimationState* s = served->GetComponent<Animation>()->GetState("wiggle");

    receiver->SendMessage("OnDragStart");
    engine->StepSeconds(0.3);
    EXPECT_TRUE(waiting->GetComponent<Animation>()->IsPlaying("wiggle"));
    EXPECT_EQ(w->speed, 1.f);
    EXPECT_FALSE(served->GetComponent<Animation>()->IsPlaying("wiggle")) << "its zone is filled";
    receiver->SendMessage("OnDragEnd");
    EXPECT_EQ(w->speed, -1.f);
    engine->StepSeconds(0.1);
    // Plays forward for 0.3 s, then backward for 0.1 s from where it was, which gives 0.2 s. A
    // restart from either end would miss that value.
    EXPECT_NEAR(w->time, 0.2f, 0.04f) << "backward from where it was";

    // Played backward from a stopped clip's beginning there would be nothing left to show, so the
    // component has to set the time to the clip's length first.
    waiting->GetComponent<Animation>()->Stop("wiggle");
    receiver->SendMessage("OnDragEnd");
    EXPECT_NEAR(w->time, w->length(), 1e-5f) << "a stopped clip plays backward from its end";
    EXPECT_TRUE(waiting->GetComponent<Animation>()->IsPlaying("wiggle"));
    EXPECT_EQ(s->speed, 1.f);
}

// Adds nothing to its base; it gives the tests of the DragAndDropStartingToRead variant a suite
// name of their own.
class CameraBoundDrag : public DragDrop {};

TEST_F(CameraBoundDrag, MovesOnlyVerticallyWhenConstrained) {
    auto* d = Sticker<DragAndDropStartingToRead>("D", {0, 0, -0.5f});
    d->constrainToY = true;
    d->restorePosition = false;
    engine->Step();
    // The grab is 0.1 above the centre, so the pointer at y 2 leaves the centre at 1.9. The
    // pointer's way to x 3 is dropped, and the depth is the resting one.
    DragMouse({0.2f, 0.1f, 0}, {3, 2, 0});
    EXPECT_NEAR(At(d).x, 0.f, 1e-5f);
    EXPECT_NEAR(At(d).y, 1.9f, 0.02f) << "the grabbed point keeps its vertical offset";
    EXPECT_NEAR(At(d).z, -0.5f, 1e-5f);
}

TEST_F(CameraBoundDrag, GoesBackToWhereTheDragBeganWhenEachStartIsHome) {
    auto* d = Sticker<DragAndDropStartingToRead>("D", {0, 0, -0.5f});
    d->saveStartPosOnDragStart = true;
    d->restorePosition = false;
    engine->Step();
    // With restorePosition off this drag leaves the sticker at (2, 1). The second drag begins
    // there, so that becomes home and not the origin where it was made.
    DragMouse({0, 0, 0}, {2, 1, 0});
    d->restorePosition = true;
    DragMouse({2, 1, 0}, {-2, -1, 0});
    engine->StepSeconds(2.1);
    EXPECT_LT(Vector3::Distance(At(d), {2, 1, -0.5f}), 0.03f);
    EXPECT_EQ(restores, 1);
}

// The sticker has the zone's tag and is released over its centre, so the refusal comes from the
// isLocal mode and not from a mismatch.
TEST_F(CameraBoundDrag, InTheParentsCoordinatesItComesHomeUnderAMovingParentAndNoZoneTakesIt) {
    GameObject* parent = Make("Parent", {1, 1, 0});
    auto* d = Sticker<DragAndDropStartingToRead>("D", {0, 0, 0});
    d->transform()->SetParent(parent->transform(), false);
    // Together with the parent at (1, 1, 0) this puts the sticker at (1, 1, -0.5) in the world,
    // which is where the drag below begins.
    d->transform()->SetLocalPosition({0, 0, -0.5f});
    d->isLocal = true;
    auto* zone = Zone("Zone", {4, -2, 0.5f}, 1);
    engine->Step();
    DragMouse({1, 1, 0}, {4, -2, 0});
    EXPECT_EQ(zone->objectLinked.get(), nullptr);
    engine->StepSeconds(0.5);
    // Moves the parent in the middle of the glide. The goal is kept in the parent's coordinates,
    // so the sticker ends at local (0, 0, -0.5), now (-2, 0, -0.5) in the world; a goal kept in
    // world coordinates would end at the old place.
    parent->transform()->SetPosition({-2, 0, 0});
    engine->StepSeconds(1.6);
    EXPECT_LT(Vector3::Distance(d->transform()->localPosition(), {0, 0, -0.5f}), 1e-4f);
    EXPECT_LT(Vector3::Distance(At(d), {-2, 0, -0.5f}), 1e-4f);
    EXPECT_EQ(zone->objectLinked.get(), nullptr);
}
