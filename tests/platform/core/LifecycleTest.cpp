/*
 * Pins down when component hooks run and when objects come and go. A probe component writes each
 * hook to a shared list, and tests change objects, step the engine and compare the list with the
 * expected order. Other tests cover destruction, pausing, parenting and lookup by name or tag.
 * Some hooks run inside the call that causes them and others wait for the next step, so the place
 * of each Step matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {

// Shared by all probes, so the order between objects is kept as well. It outlives the engine and
// is cleared by the fixture before each test.
std::vector<std::string> gCalls;

class LifeProbe : public Component {
public:
    int value = 0;
    static void Describe(Describer<LifeProbe>& d) { d.field("value", &LifeProbe::value); }
    void Awake() override { gCalls.push_back(name() + ".Awake"); }
    void OnEnable() override { gCalls.push_back(name() + ".OnEnable"); }
    // Writes the value as it is when Start runs, which shows whether fields set after AddComponent
    // arrived in time.
    void Start() override { gCalls.push_back(name() + ".Start(" + std::to_string(value) + ")"); }
    void Update() override { gCalls.push_back(name() + ".Update"); }
    void OnDisable() override { gCalls.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(name() + ".OnDestroy"); }
};
VL_COMPONENT(LifeProbe)

size_t CountOf(const std::string& s) { return std::count(gCalls.begin(), gCalls.end(), s); }

}  // namespace

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gCalls.clear();
    }
};

TEST_F(Lifecycle, HooksRunInOrderAndStartSeesTheAddersFields) {
    GameObject* go = GameObject::Create("A");
    auto* p = go->AddComponent<LifeProbe>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable"})) << "Awake and OnEnable run inside the add";
    // Set after the add has returned but before the first step, so Start must report 7.
    p->value = 7;
    engine->Step();
    engine->Step();
    // The first step runs both Start and Update; the second runs only Update.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start(7)", "A.Update", "A.Update"}));

    gCalls.clear();
    go->SetActive(false);
    engine->Step();
    go->SetActive(true);
    engine->Step();
    // Both enable hooks come from SetActive itself. The step between them adds nothing, since an
    // inactive object gets no Update.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.OnDisable", "A.OnEnable", "A.Update"})) << "Start runs once only";
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyWhenFirstEnabled) {
    GameObject* go = GameObject::Create("B");
    auto* p = go->AddComponent<LifeProbe>();
    // By now Awake and OnEnable have already run inside the add; only Start is still outstanding,
    // and it waits for the component to be enabled.
    p->SetEnabled(false);
    engine->StepFrames(3);
    EXPECT_EQ(CountOf("B.Start(0)"), 0u);
    p->SetEnabled(true);
    engine->Step();
    EXPECT_EQ(CountOf("B.Start(0)"), 1u);
    EXPECT_EQ(CountOf("B.Update"), 1u);
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* go = GameObject::Create("C");
    // Has to come before the add, which would otherwise run Awake at once.
    go->SetActive(false);
    go->AddComponent<LifeProbe>();
    EXPECT_TRUE(gCalls.empty());
    go->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
}

TEST_F(Lifecycle, DestroyedObjectReadsNullAtOnceAndLeavesAtTheSweep) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("Kid");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<LifeProbe>();
    Ref<GameObject> ref(child);
    Ref<LifeProbe> probe(child->GetComponent<LifeProbe>());
    engine->Step();

    // Destroy works in two stages: references read null straight away, but the object stays in
    // memory and in the hierarchy until the sweep in the next step. That is why the raw child
    // pointer can still be used below, up to that step.
    Object::Destroy(child);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(parent->transform()->childCount(), 1) << "still in the hierarchy until the sweep";
    EXPECT_EQ(CountOf("Kid.OnDestroy"), 0u);
    engine->Step();
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(CountOf("Kid.OnDisable"), 1u);
    EXPECT_EQ(CountOf("Kid.OnDestroy"), 1u);
    // The one Update comes from the step before the destroy.
    EXPECT_EQ(CountOf("Kid.Update"), 1u) << "no Update after the destroy call";
    Object::Destroy(parent);
    engine->Step();
    EXPECT_EQ(CountOf("Kid.OnDestroy"), 1u) << "OnDestroy runs once";
}

TEST_F(Lifecycle, DestroyImmediateLeavesTheHierarchyWithinTheCall) {
    GameObject* parent = GameObject::Create("P");
    for (int i = 0; i < 3; ++i) GameObject::Create("w" + std::to_string(i))->transform()->SetParent(parent->transform());
    // Removes the middle of three, so the last child must move down from index 2 to 1 without a
    // step.
    Object::DestroyImmediate(parent->transform()->GetChild(1)->gameObject());
    ASSERT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(parent->transform()->GetChild(1)->name(), "w2");
}

TEST_F(Lifecycle, DelayedDestroyHappensAfterItsTime) {
    GameObject* go = GameObject::Create("Ant");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 2.5f);
    // 2.4 s is short of the 2.5 s delay, and the next 0.2 s passes it.
    engine->StepSeconds(2.4);
    EXPECT_TRUE(ref);
    engine->StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, PauseReachesComponentsAndStopsGameTime) {
    // A local type without VL_COMPONENT: adding a component by its C++ type works without
    // registration.
    struct PauseProbe : Component {
        std::vector<bool> seen;
        static void Describe(Describer<PauseProbe>&) {}
        void OnApplicationPause(bool p) override { seen.push_back(p); }
    };
    auto* p = GameObject::Create("T")->AddComponent<PauseProbe>();
    engine->Step();
    double before = Time::time;
    engine->SetPaused(true);
    engine->StepFrames(10);
    EXPECT_DOUBLE_EQ(Time::time, before);
    engine->SetPaused(false);
    engine->Step();
    EXPECT_GT(Time::time, before);
    // Ten paused frames still give one call for each change of state, not one per frame.
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPlacement) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetLocalPosition({3, 1, 0});
    a->transform()->SetLocalEulerAngles({0, 0, 90});
    a->transform()->SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition({5, 5, 1});
    // SetParent recomputes the local values so the world placement holds. From a, b lies at (2,
    // 4); turning by -90 gives (4, -2), and dividing by the scale of 2 gives (2, -1).
    b->transform()->SetParent(a->transform());
    Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    EXPECT_NEAR(p.z, 1, 1e-4);
    EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-4);
    EXPECT_NEAR(b->transform()->eulerAngles().z, 0, 1e-3);
    Vector3 local = b->transform()->localPosition();
    EXPECT_NEAR(local.x, 2, 1e-4) << "(5,5) is (2,4) from a, rotated by -90 and halved";
    EXPECT_NEAR(local.y, -1, 1e-4);

    Quaternion q = Quaternion::Euler(10, 20, 30);
    Vector3 e = q.eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST_F(Lifecycle, FindByNameAndTag) {
    ASSERT_TRUE(engine->LoadScene("CoreFixture"));
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->name(), "Camera");
    EXPECT_EQ(GameObject::Find("Eye")->transform()->parent()->name(), "Mole");
    EXPECT_EQ(GameObject::Find("Garden/Mole/Eye"), GameObject::Find("Eye"));
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "inactive objects are not found";
    std::string error;
    EXPECT_EQ(GameObject::FindWithTag("NoSuchTag", &error), nullptr);
    EXPECT_EQ(error, "Tag: NoSuchTag is not defined.");
    // Emptied so that the check below speaks only for the next lookup.
    error.clear();
    EXPECT_EQ(GameObject::FindWithTag("Character", &error), nullptr);
    EXPECT_TRUE(error.empty()) << "a defined tag with no object is not an error";
}
