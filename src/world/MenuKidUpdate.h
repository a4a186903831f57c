#pragma once
// Binds the garden to the current child: the store door, the mailbox and its
// count, the exercise nodes, the mole, the reading beaver and the word chest
// are redrawn at each visit, after each sync and after a child switch. When
// the store has nothing left to offer, the end-of-words sequence plays once.
// A scene that is not part of this build keeps its node locked and closed.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vl {
class Animation;
class Collider;
class TextMesh;
}  // namespace vl
class ScriptMenuExerciseLock;

class MenuKidUpdate : public vl::Component {
public:
    static void Describe(vl::Describer<MenuKidUpdate>& d);

    vl::Ref<vl::GameObject> MailBox;
    vl::Ref<vl::TextMesh> textMail;
    std::vector<vl::Ref<vl::TextMesh>> seeds;
    vl::Ref<vl::GameObject> beaverReading;
    vl::Ref<vl::GameObject> mole;
    vl::Ref<vl::Animation> shopDoor;
    std::vector<vl::Ref<ScriptMenuExerciseLock>> exercises;
    std::vector<vl::Ref<vl::GameObject>> mObjectsToDesactivate;
    std::vector<vl::Ref<vl::GameObject>> mGameTitles;
    std::string mSceneMenu = "SceneMenu";
    vl::Ref<vl::GameObject> mGameOverPrefab;
    vl::Ref<vl::TextMesh> textWord;
    vl::Ref<vl::GameObject> chestOpen;
    vl::Ref<vl::GameObject> chestClose;
    vl::Ref<vl::Collider> chestCollider;

    void OnEnable() override;
    void UpdateMenu(bool fromRequest);
    void LockStore();
    void GameOver();
    void ActivateObjects(bool active);
    void ChangeMusicVolume(int percent);
    vl::Routine EndGameOver();

private:
    // False (logged) when the node's scene is not part of this build; the node is then locked and closed.
    static bool KeepOutOfBuild(ScriptMenuExerciseLock* node);
    // Whether the scene button on or under `holder` opens a scene of this build (true without one).
    static bool ButtonSceneInBuild(vl::GameObject* holder);
    void UpdateChest(int bought, int boxed);
    void UpdateMailBox(int letters);
    void UpdateSign();
};
