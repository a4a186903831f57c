/*
 * Loads fixture scenes and checks what stands afterwards: which objects exist, which scene is
 * active, where references point and what the log says. Loads through the engine take effect at
 * once, while those asked of SceneLoader wait for the next Step. SceneProbe and SceneMaker are
 * registered as components so that scene files can name them and fill their fields. Two tests look
 * past the scene, one at the engine's shutdown and one at the application's exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {

// Carries one field of each kind the tests need: target for an object outside a template, self for
// a part inside it, and count for a plain value that a scene may override.
class SceneProbe : public Component {
public:
    Ref<GameObject> target;
    Ref<GameObject> self;
    int count = 0;
    std::string onDrop;
    int destroyed = 0;
    // Static, because the test reads it after the engine and the objects with it are gone.
    static inline int destroyCount = 0;
    // Scene files reach members by the names given here. A field name that a component does not
    // describe makes the whole load fail, as the BadField case expects.
    static void Describe(Describer<SceneProbe>& d) {
        d.field("target", &SceneProbe::target);
        d.field("self", &SceneProbe::self);
        d.field("count", &SceneProbe::count);
        d.messageField("onDrop", &SceneProbe::onDrop);
        d.message("Poke", &SceneProbe::Poke);
    }
    void Poke() { ++count; }
    void OnDestroy() override { ++destroyCount; }
};
VL_COMPONENT(SceneProbe)

// Makes root objects while the scene comes alive, as an exercise manager makes its first level.
class SceneMaker : public Component {
public:
    int made = 0;
    Ref<GameObject> camera;
    static void Describe(Describer<SceneMaker>& d) {
        d.field("made", &SceneMaker::made);
        d.field("camera", &SceneMaker::camera);
    }
    void Awake() override {
        // Names count from 0, so "Made11" exists only when made is at least 12.
        for (int i = 0; i < made; ++i) GameObject::Create("Made" + std::to_string(i));
    }
};
VL_COMPONENT(SceneMaker)

}  // namespace

using SceneLoad = EngineTest;

TEST_F(SceneLoad, LoadReplacesTheSceneAndKeepsKeptObjects) {
    ASSERT_TRUE(engine->LoadScene("CoreFixture"));
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "CoreFixture");
    GameObject* timer = GameObject::Create("Timer");
    Object::DontDestroyOnLoad(timer);
    // A Ref turns false once its object is destroyed, which is checked after the load. A raw
    // pointer would dangle there, whereas timer may stay raw because the object is kept.
    Ref<GameObject> mole(GameObject::Find("Mole"));
    ASSERT_TRUE(mole);
    EXPECT_FLOAT_EQ(mole->transform()->position().y, 2.f);

    SceneLoader::LoadScene("WithTemplate");
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "CoreFixture") << "a requested load waits for the end of the frame";
    // The requested load is carried out within this step. Mole goes with the old scene, and Timer
    // comes through as the same object, not a copy.
    engine->Step();
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "WithTemplate");
    EXPECT_FALSE(mole);
    EXPECT_EQ(GameObject::Find("Timer"), timer);
}

TEST_F(SceneLoad, TwoLoadsInOneFrameLoadOnlyTheSecond) {
    SceneLoader::LoadScene("WithTemplate");
    SceneLoader::LoadScene("CoreFixture");
    engine->Step();
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "CoreFixture");
    // Placed belongs to WithTemplate, so its absence shows that the first request left nothing
    // behind.
    EXPECT_EQ(GameObject::Find("Placed"), nullptr);
}

TEST_F(SceneLoad, TemplatesReferToSceneObjectsAndTheirOwnParts) {
    ASSERT_TRUE(engine->LoadScene("WithTemplate"));
    GameObject* placed = GameObject::Find("Placed");
    ASSERT_NE(placed, nullptr);
    auto* p = placed->GetComponent<SceneProbe>();
    ASSERT_NE(p, nullptr);
    // The two references resolve differently: target points out of the template to an object of
    // the scene, self to the Tip under this very instance.
    EXPECT_EQ(p->target.get(), GameObject::Find("Camera"));
    EXPECT_EQ(p->self.get(), GameObject::Find("Placed/Tip"));
    // The scene writes 9 over the template's own 3, which the copy made straight from the template
    // below still has.
    EXPECT_EQ(p->count, 9) << "the scene's override";
    EXPECT_FLOAT_EQ(placed->transform()->position().x, 4.f);

    auto t = Resources::Load<Template>("Prefabs/Core/Pointer");
    ASSERT_NE(t, nullptr);
    GameObject* copy = Object::Instantiate(*t, Vector3{1, 2, 3});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Pointer(Clone)");
    // Each instance must point at its own Tip. Looking it up under the copy tells it from the one
    // under Placed, which has the same name.
    EXPECT_EQ(copy->GetComponent<SceneProbe>()->self.get(), copy->transform()->Find("Tip")->gameObject());
    EXPECT_EQ(copy->GetComponent<SceneProbe>()->count, 3);
}

TEST_F(SceneLoad, ObjectsReferToATemplatePlacedAtTheRootOfTheirScene) {
    ASSERT_TRUE(engine->LoadScene("TemplateRef"));
    auto* p = GameObject::Find("Button")->GetComponent<SceneProbe>();
    // Button lies outside the placed template, yet its references reach both the instance's root
    // and a child inside it.
    EXPECT_EQ(p->self.get(), GameObject::Find("Placed"));
    EXPECT_EQ(p->target.get(), GameObject::Find("Placed/Tip"));
}

TEST_F(SceneLoad, CopyOfALiveObjectRemapsItsInnerReferences) {
    ASSERT_TRUE(engine->LoadScene("WithTemplate"));
    GameObject* placed = GameObject::Find("Placed");
    // Changed at run time, so that a copy showing 42 must come from the live object and not from
    // the template's data.
    placed->GetComponent<SceneProbe>()->count = 42;
    GameObject* copy = Object::Instantiate(placed);
    auto* p = copy->GetComponent<SceneProbe>();
    EXPECT_EQ(p->count, 42);
    EXPECT_EQ(p->self.get(), copy->transform()->Find("Tip")->gameObject()) << "inner references point into the copy";
    EXPECT_EQ(p->target.get(), GameObject::Find("Camera")) << "outer references stay";
}

TEST_F(SceneLoad, UnknownFieldsMessagesAndScenesFailWithWhereAndWhat) {
    // Cleared so that only lines of this load can match.
    Log::ClearHistory();
    EXPECT_FALSE(engine->LoadScene("BadField"));
    // All three parts must stand in the same log line, so each entry is searched on its own
    // instead of asking for each part anywhere in the history.
    bool named = false;
    for (const auto& l : Log::History())
        if (l.text.find("BadField.json") != std::string::npos && l.text.find("Garden/Mole") != std::string::npos &&
            l.text.find("colour") != std::string::npos)
            named = true;
    EXPECT_TRUE(named) << "the error names the file, the object path and the field";
    EXPECT_EQ(GameObject::Find("Mole"), nullptr) << "nothing of a failed file is built";

    EXPECT_FALSE(engine->LoadScene("BadMessage"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "unknown message 'NoSuchMessageAnywhere'"));
    EXPECT_FALSE(engine->LoadScene("NoSuchScene"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Scene 'NoSuchScene' couldn't be loaded"));
}

// The game goes only to the build's scenes; a bench's file still opens by name.
TEST_F(SceneLoad, OnlyAListedSceneWithItsFileIsInTheBuild) {
    struct Case {
        const char* name;
        // exists asks for the scene's file, inBuild also for its place in the build's list.
        // CoreFixture has the first without the second, and an empty name has neither.
        bool exists, inBuild;
    } cases[] = {{"SceneMenu", true, true}, {"CoreFixture", true, false}, {"NoSuchScene", false, false}, {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SceneLoader::SceneExists(c.name), c.exists);
        EXPECT_EQ(SceneLoader::SceneInBuild(c.name), c.inBuild);
    }
}

TEST_F(SceneLoad, ShutdownDestroysEveryObjectWithItsHooks) {
    ASSERT_TRUE(engine->LoadScene("WithTemplate"));
    // Marked as kept, the object would outlive a scene change, but it must still be destroyed at
    // shutdown.
    Object::DontDestroyOnLoad(GameObject::Find("Placed"));
    // Zeroed after the load, so that the single count expected below comes from the shutdown
    // alone.
    SceneProbe::destroyCount = 0;
    engine.reset();
    EXPECT_EQ(SceneProbe::destroyCount, 1);
}

TEST(App, HeadlessRunOfAFixtureSceneExitsCleanly) {
    std::string dir = ::testing::TempDir() + "velloram-app-" + std::to_string(::getpid());
    std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --scene CoreFixture --seconds 2 --assets " +
                      VELLORAM_TEST_FIXTURES + "/assets --data-dir " + dir + " > " + dir + ".out 2>&1";
    // A zero result means that the shell started the application and that it ended with exit code
    // 0.
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0);
    std::string bad = std::string(VELLORAM_APP_PATH) + " --headless --scene NoSuchScene --data-dir " + dir + " > /dev/null 2>&1";
    // A scene that can't be loaded must show in the exit code, so that a calling script notices
    // it.
    EXPECT_NE(std::system(bad.c_str()), 0);
}

TEST_F(SceneLoad, AdditiveAsyncLoadIsDoneAfterTheFrameAndKeepsTheActiveScene) {
    ASSERT_TRUE(engine->LoadScene("CoreFixture"));
    // The second argument makes the load additive: Mole from the first scene and Placed from the
    // second stand side by side afterwards, and the active name doesn't change.
    auto op = SceneLoader::LoadSceneAsync("WithTemplate", true);
    EXPECT_FALSE(op->isDone);
    engine->Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->succeeded);
    EXPECT_EQ(SceneLoader::ActiveSceneName(), "CoreFixture");
    EXPECT_NE(GameObject::Find("Mole"), nullptr);
    EXPECT_NE(GameObject::Find("Placed"), nullptr);
}

TEST_F(SceneLoad, APlacedTemplateTakesExtraComponentsAndAnAwakeMayMakeRootsWhileTheSceneStarts) {
    ASSERT_TRUE(engine->LoadScene("PlacedWithParts"));
    GameObject* placed = GameObject::Find("Placed");
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->GetComponent<SceneProbe>(), nullptr) << "the template's own component";
    auto* maker = placed->GetComponent<SceneMaker>();
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->camera.get(), GameObject::Find("Camera"));
    // The maker's Awake adds at least twelve root objects while the scene is still starting its
    // own. After must be active all the same, so the start has to cope with the list of roots
    // growing under it.
    EXPECT_NE(GameObject::Find("Made11"), nullptr);
    EXPECT_TRUE(GameObject::Find("After")->activeInHierarchy());
}
