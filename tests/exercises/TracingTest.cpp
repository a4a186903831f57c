// The tracing scene's pieces on the generated letter "T" (a bar whose end is a
// hole, then the stem that ends on "Finish"): worms, trail segments, cells and
// the mole, driven with the stepped clock and injected pointer events.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "exercises/tracing/DrawLetterController.h"
#include "exercises/tracing/TracingPieces.h"
#include "exercises/tracing/taupeAni.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {
// Held by reference: a destroyed object is freed by the end-of-frame sweep.
std::vector<Ref<GameObject>> Named(GameObject* parent, const std::string& name) {
    std::vector<Ref<GameObject>> out;
    // A destroyed child can stay in the list until the sweep, so the living ones are picked out
    // here.
    for (GameObject* c : parent->childObjects())
        if (c->name() == name && c->alive()) out.emplace_back(c);
    return out;
}
// The reference turns false once its object is destroyed, so it can be asked even after the object
// has been freed.
bool Alive(const Ref<GameObject>& o) { return static_cast<bool>(o); }
}  // namespace

// Places one generated letter in a small scene and drives its mole, either by setting its position
// or through injected pointer events, then reads the state the pieces leave behind. Letter must
// run before Group, Track or Segments, which all look inside the placed letter. A press, a glide
// of one move per frame and a release make up a stroke of the finger, with pointer_ carrying the
// last position from one to the next. Tests that concern a single piece build it from bare objects
// and place no letter.
class TracingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine->LoadScene("TracingFixture"));
        // The flags are static, so values set by one test would otherwise be seen by the next.
        DrawLetterController::numberOK = false;
        DrawLetterController::wrongAnswer = false;
    }
    // The letter's tracing objects appear, as when the stage shows them.
    GameObject* Letter(const std::string& key = "Prefabs/Letters/LetterT") {
        auto t = Resources::Load<Template>(key);
        EXPECT_TRUE(t) << key;
        letter = Object::Instantiate(*t, GameObject::Find("Holder"));
        // One frame lets the new pieces start, after which the mole has its track and its first
        // trail segment.
        engine->StepFrames(1);
        mole = letter->transform()->Find("Taupe")->gameObject();
        taupe = mole->GetComponent<taupeAni>();
        return letter;
    }
    // Strokes are counted from 1.
    GameObject* Group(int n) { return letter->transform()->Find("LetterPoints_" + std::to_string(n))->gameObject(); }
    InputSystem& in() { return *engine->GetSystem<InputSystem>(); }
    // The same 80 pixels a unit around (640, 400) as on the board, but with no camera offset, so
    // it holds while the camera stands at the origin: (1, -1) becomes (720, 320).
    static Vector2 Screen(Vector3 w) { return {640 + 80 * w.x, 400 + 80 * w.y}; }
    void Press(Vector3 w) { in().InjectMouseButton(0, true, Screen(w)); engine->StepFrames(1); }
    // Lets go at pointer_, which Press does not set. Without a Glide in between, the release lands
    // wherever pointer_ was last left.
    void Release() { in().InjectMouseButton(0, false, pointer_); engine->StepFrames(1); }
    // Moves the held pointer to `w` at 1 unit a second, a move a frame.
    void Glide(Vector3 from, Vector3 to) {
        // A distance of 0.5 gives 30 frames. The minimum of 1 makes even a tiny glide send a move.
        int frames = std::max(1, static_cast<int>(Vector3::Distance(from, to) * 60));
        for (int i = 1; i <= frames; ++i) {
            // Counting from 1 up to frames makes the last move land on the target itself.
            pointer_ = Screen(from + (to - from) * (static_cast<float>(i) / frames));
            in().InjectMouseMove(pointer_);
            engine->StepFrames(1);
        }
    }
    // The stroke's track points in order.
    std::vector<Vector3> Track(int n) {
        std::vector<Vector3> out;
        for (GameObject* c : Group(n)->childObjects())
            if (c->CompareTag("GameArea")) out.push_back(c->transform()->position());
        return out;
    }
    int Segments() {
        int n = 0;
        for (GameObject* c : letter->transform()->Find("ObjectsHolder")->gameObject()->childObjects())
            n += c->alive() && c->GetComponent<LineRendererPref>() != nullptr;
        return n;
    }
    GameObject* letter = nullptr;
    // Held by reference because the mole destroys itself after the last stroke. The raw taupe
    // pointer below must not be used past that point.
    Ref<GameObject> mole;
    taupeAni* taupe = nullptr;
    Vector2 pointer_;
};

TEST_F(TracingTest, TheLastWormOfAStrokeLightsTheNextAndOthersOnlyPop) {
    Letter();
    auto worms1 = Named(Group(1), "worm");
    auto worms2 = Named(Group(2), "worm");
    ASSERT_EQ(worms1.size(), 2u);
    ASSERT_EQ(worms2.size(), 2u);
    EXPECT_FALSE(worms2[0]->activeSelf()) << "later strokes' worms wait hidden";
    engine->StepSeconds(1.3);  // the first stroke's blink is over

    // Not the last: a pop where it was, gone at once, nothing else lit.
    mole->transform()->SetPosition(worms1[0]->transform()->position());
    engine->StepFrames(1);
    EXPECT_FALSE(Alive(worms1[0]));
    EXPECT_NE(GameObject::Find("Miam(Clone)"), nullptr);
    // The last child of the second stroke is its end mark, and it stays hidden until the stroke is
    // lit.
    EXPECT_FALSE(Group(2)->childObjects().back()->activeSelf());

    // The last of stroke 1: stroke 2 is lit, its points and worms shown, stroke 1 back to plain.
    mole->transform()->SetPosition(worms1[1]->transform()->position());
    engine->StepFrames(1);
    EXPECT_TRUE(Alive(worms1[1])) << "it blinks the next stroke first";
    for (GameObject* c : Group(2)->childObjects()) {
        EXPECT_TRUE(c->activeSelf()) << c->name();
        // A lit dot shows the picture whose name has "_yellow" added, so the name is enough to
        // tell the two states apart.
        if (c->name() == "dot") EXPECT_NE(c->GetComponent<SpriteRenderer>()->spriteName().find("_yellow"), std::string::npos);
    }
    for (GameObject* c : Named(Group(1), "dot"))
        EXPECT_EQ(c->GetComponent<SpriteRenderer>()->spriteName().find("_yellow"), std::string::npos);
    auto* sleepy = worms2[0]->GetComponent<worm>();
    ASSERT_NE(worms2[0]->GetComponent<SleepyWorm>(), nullptr);
    // While the stroke blinks, this worm is shown as an object but sleeps with its picture
    // switched off, so it is neither seen nor eaten yet.
    EXPECT_TRUE(sleepy->sleeping);
    EXPECT_FALSE(worms2[0]->GetComponent<SpriteRenderer>()->enabled());
    // Just past the 1.2 s blink, which both removes the eaten worm and wakes the sleeping one.
    engine->StepSeconds(1.25);
    EXPECT_FALSE(Alive(worms1[1])) << "destroyed once the 1.2 s blink ends";
    EXPECT_FALSE(sleepy->sleeping);
    EXPECT_TRUE(worms2[0]->GetComponent<SpriteRenderer>()->enabled());

    // The last of the last stroke lights nothing and goes at once.
    for (Ref<GameObject>& w : worms2) {
        mole->transform()->SetPosition(w->transform()->position());
        engine->StepFrames(1);
        // Unlike the last worm of stroke 1, the final one here has no blink to run and need not
        // outlive the frame.
        EXPECT_FALSE(Alive(w));
    }
}

TEST_F(TracingTest, TwoWormsEatenInOneFrameStillLightTheNextStroke) {
    Letter();
    auto worms1 = Named(Group(1), "worm");
    ASSERT_EQ(worms1.size(), 2u);
    // Both eating boxes over the same spot: both are eaten in the same frame.
    worms1[1]->GetComponent<worm>()->theBounds = worms1[0]->GetComponent<worm>()->theBounds;
    mole->transform()->SetPosition(worms1[0]->transform()->position());
    engine->StepFrames(1);
    // The end mark is checked because a stroke whose Finish stays hidden could never be completed.
    EXPECT_TRUE(Track(2).size() > 0 && Group(2)->childObjects().back()->activeSelf())
        << "the stroke after them is lit, so its Finish can be reached";
}

TEST_F(TracingTest, ASleepingWormIsNotEatenUntilItWakes) {
    Letter();
    Ref<GameObject> w = Named(Group(1), "worm")[0];
    // Puts the worm to sleep directly, without lighting a stroke first.
    w->GetComponent<worm>()->StartRoutine(w->GetComponent<worm>()->startSleeping(), "startSleeping");
    mole->transform()->SetPosition(w->transform()->position());
    // The mole stands on the worm for the whole nap. Being eaten afterwards, with no new movement,
    // shows that the overlap is tested again after waking and not only when the mole arrives.
    engine->StepSeconds(0.9);
    EXPECT_TRUE(Alive(w));
    engine->StepSeconds(0.2);
    EXPECT_FALSE(Alive(w)) << "eaten once awake, the mole still over it";
}

TEST_F(TracingTest, TheYumPopFadesByAFixedStepEachFrameAndGoesAfterTwoSeconds) {
    Ref<GameObject> pop = Object::Instantiate(*Resources::Load<Template>("Prefabs/Letters/Miam"));
    engine->StepFrames(10);
    // Ten steps of 0.015 bring the alpha from 1 to 0.85. The tolerance is slightly more than one
    // step, so it does not matter whether the first frame already fades.
    EXPECT_NEAR(pop->GetComponent<miam>()->alphaColor, 1 - 10 * 0.015f, 0.016f);
    EXPECT_GT(pop->transform()->localScale().x, 0.1f);
    engine->StepSeconds(2.1);
    EXPECT_FALSE(Alive(pop));
}

TEST_F(TracingTest, ATrailSegmentAddsPointsFartherThanItsThresholdAndMovesOnlyWhatItDrew) {
    GameObject* g = GameObject::Create("Segment");
    g->AddComponent<LineRenderer>();
    auto* seg = g->AddComponent<LineRendererPref>();
    // Moving the last point of an empty line must be harmless and must not create one.
    seg->SetLastPos({5, 5, 0});
    EXPECT_EQ(seg->lineCount, 0) << "nothing drawn: nothing to move";
    struct Step { Vector3 p; int count; };
    // The first point is added whatever its position. Points at 0.04 and 0.05 are too close to it
    // and leave the count at 1, then 0.2 makes it 2. The last one lies 0.3 from the point before
    // it and makes it 3.
    for (const Step& s : {Step{{0, 0, 0}, 1}, Step{{0.04f, 0, 0}, 1}, Step{{0.05f, 0, 0}, 1}, Step{{0.2f, 0, 0}, 2},
                          Step{{0.2f, 0.3f, 0}, 3}}) {
        seg->UpdateLine(s.p);
        EXPECT_EQ(seg->lineCount, s.count) << s.p.x << "," << s.p.y;
    }
    seg->SetLastPos({1, 1, 0});
    // Index 2 is the third and last drawn point. Only the renderer's copy moves; linePoints keeps
    // the position that was added.
    EXPECT_EQ(g->GetComponent<LineRenderer>()->GetPosition(2), (Vector3{1, 1, 0}));
    EXPECT_EQ(seg->linePoints.back(), (Vector3{0.2f, 0.3f, 0})) << "the added points stay";
}

TEST_F(TracingTest, ACellLightsWhilePressedUnlessHeldAndAnEmptyCellIgnoresPresses) {
    GameObject* cell = GameObject::Create("Cell");
    auto* r = cell->AddComponent<SpriteRenderer>();
    r->SetSprite(Resources::Load<Sprite>("Sprites/Maj/B"));
    // The box reaches 1 unit each way from the origin, so a press at (0, 0) hits it and the
    // release at (3, 3) lies outside.
    cell->AddComponent<BoxCollider>()->size = {2, 2, 1};
    auto* h = cell->AddComponent<HighlightMe>();
    engine->StepFrames(1);
    Press({0, 0, 0});
    // The lit picture has the same name in another folder, MajHl instead of Maj.
    EXPECT_EQ(r->sprite(), Resources::Load<Sprite>("Sprites/MajHl/B"));
    // Set by hand so that Release happens away from the cell.
    pointer_ = Screen({3, 3, 0});
    Release();
    EXPECT_EQ(r->sprite(), Resources::Load<Sprite>("Sprites/Maj/B")) << "back on release, wherever the pointer is";
    // With hold set, the release no longer restores the plain picture, which is how a correct card
    // stays lit.
    h->hold = true;
    Press({0, 0, 0});
    Release();
    EXPECT_EQ(r->sprite(), Resources::Load<Sprite>("Sprites/MajHl/B"));

    // Emptied, as going back from stage 3 leaves it: presses and answers change nothing.
    r->SetSprite(nullptr);
    h->hold = false;
    Press({0, 0, 0});
    Release();
    EXPECT_EQ(r->sprite(), nullptr);
    GameObject* game = GameObject::Create("Game");
    auto* c = game->AddComponent<DrawLetterController>();
    // Without the emptied picture this would be a live stage-3 answer, so the unchanged progress
    // and lock below come from the empty cell alone.
    c->stage = "B";
    c->stageCount = 3;
    c->CheckLetter(cell);
    EXPECT_EQ(c->lastStep, 0);
    EXPECT_FALSE(c->lockAll) << "not even a wrong answer";
}

TEST(TracingMole, TheHeadingIsCutTowardsZeroInSteps) {
    struct Case { float h, v, angle; };
    // Makes a unit vector from an angle counted leftwards from straight up. The 90 shifts it to
    // the usual angle from the right: 30 becomes 120 degrees, or about (-0.5, 0.87).
    auto dir = [](float degreesLeftOfUp) {
        float a = (90 + degreesLeftOfUp) * 3.14159265f / 180;
        return Vector2{std::cos(a), std::sin(a)};
    };
    // Up is 0, left is positive and right is negative, with straight down given as -180. In
    // between, 30 degrees comes out as 22.5 and 10 degrees as 0, so small wobbles do not turn the
    // mole.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, -90}, Case{-1, 0, 90}, Case{0, -1, -180},
                          Case{dir(30).x, dir(30).y, 22.5f}, Case{dir(10).x, dir(10).y, 0}}) {
        EXPECT_NEAR(taupeAni::AngleFor(c.h, c.v), c.angle, 1e-3) << c.h << "," << c.v;
    }
}

TEST_F(TracingTest, TheMoleFollowsOnlyWhileHeldAndDivesThroughTheHoleIntoTheNextStroke) {
    Letter();
    auto track1 = Track(1);
    Vector3 start = mole->transform()->position();
    EXPECT_EQ(Segments(), 1) << "a first segment where the mole starts";

    // A press beside the mole moves nothing.
    Press(start + Vector3{2, -2, 0});
    Glide(start + Vector3{2, -2, 0}, start + Vector3{3, -2, 0});
    Release();
    EXPECT_EQ(mole->transform()->position().x, start.x);
    EXPECT_FALSE(taupe->taupeClicked);

    // Held, it never jumps: a frame covers a sixth of the way.
    Press(start);
    EXPECT_EQ(Segments(), 2) << "a press begins a segment";
    // Places the pointer 0.6 ahead in a single move, to see how much of the gap one frame closes.
    pointer_ = Screen(start + Vector3{0.6f, 0, 0});
    in().InjectMouseMove(pointer_);
    engine->StepFrames(1);
    // A sixth of 0.6 is 0.1.
    EXPECT_NEAR(mole->transform()->position().x - start.x, 0.1f, 0.01f);
    // Euler angles are read back between 0 and 360, so -90 appears as 270.
    EXPECT_NEAR(mole->transform()->localEulerAngles().z, 270, 0.1f) << "heading right: -90";
    Glide(start + Vector3{0.6f, 0, 0}, track1.back());
    EXPECT_GE(Segments(), 4) << "a new segment every 0.3 along the way";
    // The status is 1 while tracing, 2 in a hole and 3 once Finish has been accepted.
    EXPECT_EQ(taupe->currentStatus, 2) << "caught by the hole";
    // Both values are kept from before the dive, since the next stroke's points change the total.
    size_t loaded = taupe->trackObjects.size();
    float before = taupe->GetCurrentPctGameArea();
    EXPECT_GT(before, 90.f);
    Release();
    // By now the mole has been moved to the first point of stroke 2, but it still needs the
    // following second to come up and accept the finger again.
    engine->StepSeconds(0.55);
    Vector3 exit = Track(2).front();
    EXPECT_NEAR(mole->transform()->position().x, exit.x, 0.01f);
    EXPECT_NEAR(mole->transform()->position().y, exit.y, 0.01f);
    engine->StepSeconds(1.0);
    EXPECT_FALSE(taupe->stopAll);
    EXPECT_GT(taupe->trackObjects.size(), loaded) << "the next stroke's points join";
    // The touched points stay the same while the total grows. With two strokes of equal size, 20
    // of 20 would become 20 of 40, and the share would fall from 100 to 50 percent.
    EXPECT_LT(taupe->GetCurrentPctGameArea(), 60.f) << "and must be touched too";
}

TEST_F(TracingTest, FinishEndsTheStrokeOnlyAboveNinetyPercent) {
    Letter();
    // Stroke 2 lit and loaded, as after the hole.
    for (GameObject* c : Group(2)->childObjects()) c->SetActive(true);
    // Called by hand because the mole has not gone through the hole. Afterwards the list holds the
    // points of both strokes, and the percentages below are taken over all of them.
    taupe->LoadTracks();
    GameObject* finish = Group(2)->transform()->Find("Finish")->gameObject();
    size_t all = taupe->trackObjects.size();
    // Replaces the touched list with the first n points, leaving out Finish so that only the mole
    // itself can touch it.
    auto touch = [&](size_t n) {
        taupe->touchedGameAreas.clear();
        for (size_t i = 0; i < n && i < all; ++i)
            if (taupe->trackObjects[i].get() != finish) taupe->touchedGameAreas.push_back(taupe->trackObjects[i]);
    };
    // The integer division rounds down, so the share never starts above 85 percent: 34 points of
    // 40.
    touch(all * 85 / 100);
    mole->transform()->SetPosition(finish->transform()->position());
    engine->StepFrames(3);
    EXPECT_EQ(taupe->currentStatus, 1) << "85 %: the stroke goes on";
    // With 40 points this makes 38, or 95 percent. The mole has not left Finish since the first
    // try, so the end must be checked again while it stands there and not only on arrival.
    touch(all - 2);
    engine->StepFrames(2);
    EXPECT_EQ(taupe->currentStatus, 3);
    // The report waits for the dive to end, about a second, and the mole is destroyed only after
    // it.
    engine->StepSeconds(1.1);
    EXPECT_TRUE(DrawLetterController::numberOK);
    engine->StepFrames(1);
    EXPECT_FALSE(Alive(mole));
}

TEST_F(TracingTest, TheEndOfAStrokeIsReportedEvenWhenTheDiveNeverEnds) {
    Letter();
    // This controller never leaves the MoleIn state, so a report that waited for the animation
    // alone would never come.
    mole->GetComponent<Animator>()->SetController(Resources::Load<AnimatorController>("anims/TracerMoleStuck"));
    // Sets the finished status directly, which starts the time limit without tracing anything.
    taupe->currentStatus = 3;
    engine->StepSeconds(2.5);
    EXPECT_TRUE(mole->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.MoleIn"));
    EXPECT_FALSE(DrawLetterController::numberOK);
    // Brings the total to 3.1 s, just past the limit.
    engine->StepSeconds(0.6);
    EXPECT_TRUE(DrawLetterController::numberOK) << "reported 3 s after the finish at most";
}

TEST_F(TracingTest, LeavingTheTrackPausesAndUndoesToTheSegmentStartNeverFurther) {
    Letter();
    auto track1 = Track(1);
    Vector3 start = mole->transform()->position();
    Press(start);
    Glide(start, track1[10]);
    Release();
    // Gives the mole time to come to rest before its position is taken as the starting point.
    engine->StepFrames(30);
    Vector3 resting = mole->transform()->position();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Press(resting);
        // Read right after the press, which begins a new segment; the glide that follows could
        // begin others.
        Vector3 segStart = taupe->LastPosition;
        // Straight down from the bar by 0.8, which leads off the track.
        Glide(resting, resting + Vector3{0, -0.8f, 0});
        EXPECT_TRUE(taupe->stopAll) << "off the track";
        EXPECT_TRUE(DrawLetterController::wrongAnswer);
        // Cleared by hand so that the second round needs a report of its own.
        DrawLetterController::wrongAnswer = false;
        Release();
        // Covers the pause and the way back, after which a new press is accepted.
        engine->StepSeconds(2.1);
        EXPECT_NEAR(mole->transform()->position().x, segStart.x, 1e-3);
        EXPECT_NEAR(mole->transform()->position().y, segStart.y, 1e-3);
        EXPECT_FALSE(taupe->taupeClicked);
        EXPECT_FALSE(taupe->stopAll);
        // The second round starts where the first one ended and has to return to the same place.
        // An undo that also removed the segment before it would drift further back with each
        // mistake.
        if (round == 0) resting = mole->transform()->position();
        else EXPECT_NEAR(mole->transform()->position().x, resting.x, 1e-3) << "the same place, not further back";
    }
}

// Every one of the 52 letters can be traced: its holes lie away from the start
// of their own stroke (the mole would dive at once), each stroke but the last
// ends on a hole with an exit mark and the last on "Finish", each stroke has a
// worm before its end, and every dot has its lit twin in the sheet.
TEST_F(TracingTest, EveryLetterTemplateHasWhatTracingNeeds) {
    auto atlas = Resources::Load<SpriteAtlas>("Sprites/AtlasMoleGame");
    ASSERT_TRUE(atlas);
    std::string keys;
    // Gives "LetterA Letter_a LetterB Letter_b" and so on, with the underscore marking the small
    // letters.
    for (char c = 'A'; c <= 'Z'; ++c) keys += std::string("Letter") + c + " Letter_" + static_cast<char>(c - 'A' + 'a') + " ";
    std::istringstream names(keys);
    for (std::string name; names >> name;) {
        SCOPED_TRACE(name);
        auto t = Resources::Load<Template>("Prefabs/Letters/" + name);
        ASSERT_TRUE(t);
        // These point into the JSON owned by the template, which t keeps alive for the rest of the
        // round.
        std::vector<const nlohmann::json*> groups;
        // Picks out the children that are strokes; for other names the stroke number is not above
        // 0.
        for (const auto& c : t->root()["children"])
            if (StrokeNumber(c.value("name", "")) > 0) groups.push_back(&c);
        ASSERT_FALSE(groups.empty());
        for (size_t g = 0; g < groups.size(); ++g) {
            const auto& kids = (*groups[g])["children"];
            std::vector<std::array<float, 2>> track;
            std::string end;
            int worms = 0;
            for (const auto& k : kids) {
                std::string n = k.value("name", "");
                if (n == "worm") ++worms;
                // Reads the first component's fields, so a dot must list its sprite renderer
                // first.
                if (n == "dot") EXPECT_TRUE(atlas->GetSprite(k["components"][0]["fields"].value("spriteName", "") + "_yellow"));
                if (k.value("tag", "") == "GameArea") {
                    track.push_back({k["transform"]["position"][0].get<float>(), k["transform"]["position"][1].get<float>()});
                    // Overwritten by each tagged point, so it ends up as the name of the last one
                    // in the stroke.
                    end = n;
                }
            }
            EXPECT_GE(worms, 1);
            ASSERT_GE(track.size(), 2u);
            bool last = g + 1 == groups.size();
            EXPECT_EQ(end, last ? "Finish" : "hole");
            // The reach is a box and not a circle, so being clear along one axis is enough. Start
            // and end 0.3 apart sideways pass, while 0.2 across and 0.2 up fail although they are
            // about 0.28 apart.
            if (!last)
                EXPECT_TRUE(std::fabs(track.front()[0] - track.back()[0]) > 0.25f || std::fabs(track.front()[1] - track.back()[1]) > 0.25f)
                    << "stroke " << g + 1 << " starts in its own hole's reach";
            // Compares each point with the one before it, as a single wide gap would be enough to
            // make a careful trace count as leaving the track.
            for (size_t i = 1; i < track.size(); ++i)
                EXPECT_LE(std::hypot(track[i][0] - track[i - 1][0], track[i][1] - track[i - 1][1]), 0.2f)
                    << "a faithful trace keeps a point in the box";
        }
    }
}
