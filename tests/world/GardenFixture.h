#pragma once
// The real garden scene over a small word database and a child of the
// test's own; the scenes the garden opens stand in tests/fixtures/garden.
#include <string>

#include "learner/AccountManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordFixture.h"
#include "learner/WordProvider.h"
#include "interaction/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "server/TovrinAnalytics.h"
#include "support/ContentFixture.h"
#include "world/ScriptMenuExerciseLock.h"

// Receives the not-enough-coins message a locked node sends to its `Levels`.
class NotEnoughCoinsProbe : public vl::Component {
public:
    static void Describe(vl::Describer<NotEnoughCoinsProbe>& d) {
        d.message("PlayNotEnoughCoins", &NotEnoughCoinsProbe::PlayNotEnoughCoins);
    }
    void PlayNotEnoughCoins() { ++calls; }
    int calls = 0;
};

class GardenTest : public ContentEngineTest {
protected:
    // Whether the scenes the garden opens are part of the build.
    virtual bool scenesInBuild() const { return true; }
    void Customize(vl::EngineOptions& o) override {
        if (scenesInBuild()) o.assetRoots.push_back(std::string(VELLORAM_TEST_FIXTURES) + "/garden");
    }
    void SetUp() override {
        ContentEngineTest::SetUp();
        AccountManager::SimulateProcessRestartForTests();
        TovrinAnalytics::ResetForTests();
        vl::Analytics::Clear();
        kid->firstname = "Léa";
        CurrentKidAccess::Override(kid);
        for (const char* w : {"chat", "lune", "vélo", "sac", "ours", "lit", "pomme", "robe", "tasse", "nid", "bol", "fée"})
            db->words.push_back(wordfixture::Word(w, std::string(1, w[0])));
        words = WordProvider::UseShared(db);
    }
    void TearDown() override {
        CurrentKidAccess::ClearOverride();
        WordProvider::ResetShared();
        TovrinAnalytics::ResetForTests();
        ContentEngineTest::TearDown();
        // The engine keeps every asset folder it was given; the stand-in scenes must not outlive these tests.
        std::vector<std::string> roots = vl::Resources::Roots();
        std::erase(roots, std::string(VELLORAM_TEST_FIXTURES) + "/garden");
        vl::Resources::SetRoots(roots);
    }

    // `bought` words of the database in the box, then `gifts` gift words.
    void Box(int bought, int gifts = 0) {
        kid->state->WordBox().clear();
        for (int i = 0; i < bought + gifts; ++i) {
            auto w = std::make_shared<WordData>(*db->words[i % db->words.size()]);
            w->word = *w->word + (i >= static_cast<int>(db->words.size()) ? std::to_string(i) : "");
            if (i >= bought) w->from = WordData::GIFT;
            kid->state->WordBox().push_back(w);
        }
    }
    void Letters(int n) {
        kid->state->LetterBox().clear();
        for (int i = 0; i < n; ++i) kid->state->LetterBox().push_back(db->words[i]);
    }
    // A store with nothing left to offer: every word of the database boxed, mum and dad included.
    void EmptyStore() {
        db->words.push_back(wordfixture::Word(words->GetDadString(), "p"));
        db->words.push_back(wordfixture::Word(words->GetMomString(), "m"));
        kid->state->HasBoughtFirstName = true;
        Box(static_cast<int>(db->words.size()));
    }

    void LoadGarden() {
        ASSERT_TRUE(engine->LoadScene("SceneMenu"));
        engine->StepFrames(2);
    }
    // Objects by path, inactive ones too.
    static vl::GameObject* At(const std::string& root, const std::string& path) {
        for (vl::GameObject* go : vl::GameObject::AllObjects(true))
            if (go->name() == root && !go->transform()->parent())
                if (vl::Transform* t = go->transform()->Find(path)) return t->gameObject();
        return nullptr;
    }
    static ScriptMenuExerciseLock* Node(int stop) {
        vl::GameObject* go = At("World", "Cam Pos " + std::to_string(stop));
        return go ? go->GetComponent<ScriptMenuExerciseLock>() : nullptr;
    }
    static TransitionType LastTransition() { return SceneManager::Shared().sceneTransition->type; }
    vl::InputSystem& in() { return *vl::InputSystem::Current(); }
    // A tap at a world point, through the device's own road.
    void TapWorld(const vl::Vector3& p) {
        vl::Vector3 s = vl::Camera::main()->WorldToScreenPoint(p);
        in().InjectMouseButton(0, true, {s.x, s.y});
        engine->StepFrames(2);
        in().InjectMouseButton(0, false, {s.x, s.y});
        engine->StepFrames(2);
    }

    KidDataPtr kid = std::make_shared<KidData>();
    std::shared_ptr<WordDB> db = std::make_shared<WordDB>();
    WordProvider* words = nullptr;
};
