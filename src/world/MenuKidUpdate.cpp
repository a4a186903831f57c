/*
 * Copies the current child's state into the garden's objects each time UpdateMenu runs, which
 * OnEnable does for every activation. Node flags are written first, then forced shut where the
 * scene is not in the build, and only then read by the decor triggers. When the word store is
 * empty, UpdateMenu also closes the shop and may start GameOver, which lowers the music, waits for
 * the voice clip and loads the menu scene.
 */
#include "world/MenuKidUpdate.h"

#include "interaction/SceneManager.h"
#include "interaction/ScriptButtonScene.h"
#include "learner/AccountManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "server/TovrinAnalytics.h"
#include "services/Utilities.h"
#include "world/AnimTrigger.h"
#include "world/ScriptMenuExerciseLock.h"

using namespace vl;

void MenuKidUpdate::Describe(Describer<MenuKidUpdate>& d) {
    d.field("MailBox", &MenuKidUpdate::MailBox);
    d.field("textMail", &MenuKidUpdate::textMail);
    d.field("seeds", &MenuKidUpdate::seeds);
    d.field("beaverReading", &MenuKidUpdate::beaverReading);
    d.field("mole", &MenuKidUpdate::mole);
    d.field("shopDoor", &MenuKidUpdate::shopDoor);
    d.field("exercises", &MenuKidUpdate::exercises);
    d.field("mObjectsToDesactivate", &MenuKidUpdate::mObjectsToDesactivate);
    d.field("mGameTitles", &MenuKidUpdate::mGameTitles);
    d.field("mSceneMenu", &MenuKidUpdate::mSceneMenu);
    d.field("textWord", &MenuKidUpdate::textWord);
    d.field("chestOpen", &MenuKidUpdate::chestOpen);
    d.field("chestClose", &MenuKidUpdate::chestClose);
    d.field("chestCollider", &MenuKidUpdate::chestCollider);
    d.message("UpdateMenu", &MenuKidUpdate::UpdateMenu);
    d.message("LockStore", &MenuKidUpdate::LockStore);
    d.message("GameOver", &MenuKidUpdate::GameOver);
    d.message("ActivateObjects", &MenuKidUpdate::ActivateObjects);
    d.message("ChangeMusicVolume", &MenuKidUpdate::ChangeMusicVolume);
    d.message("EndGameOver", &MenuKidUpdate::EndGameOver);
}
VL_COMPONENT(MenuKidUpdate)

void MenuKidUpdate::OnEnable() { UpdateMenu(false); }

bool MenuKidUpdate::KeepOutOfBuild(ScriptMenuExerciseLock* node) {
    if (!node || SceneLoader::SceneExists(node->scene)) return true;
    Log::Info("MenuKidUpdate :: UpdateMenu :: " + node->scene + " is not in this build");
    // Overwrites whatever the caller set, so call this after the node's own lock rule has been
    // applied. It never opens a node.
    node->locked = true;
    node->closed = true;
    return false;
}

bool MenuKidUpdate::ButtonSceneInBuild(GameObject* holder) {
    if (!holder) return true;
    auto* button = holder->GetComponentInChildren<ScriptButtonScene>(true);
    if (!button || SceneLoader::SceneExists(button->scene)) return true;
    Log::Info("MenuKidUpdate :: UpdateMenu :: " + button->scene + " is not in this build");
    return false;
}

// fromRequest true refreshes flags, counts and objects but leaves the decor animations alone;
// false also replays them through the AnimTriggers.
void MenuKidUpdate::UpdateMenu(bool fromRequest) {
    KidData* kid = CurrentKidAccess::Kid();
    if (!kid || !kid->state) {
        Log::Warning("No current kid !");
        return;
    }
    KidState& state = *kid->state;

    // 1. The store: closed for good once it has nothing left to offer.
    WordProvider* words = WordProvider::Shared();
    // Without a word provider the store does not count as empty, so a missing provider cannot
    // start the end sequence.
    bool storeEmpty = words && words->GetWordsStore().empty();
    if (storeEmpty) {
        if (shopDoor) shopDoor->Stop();
        LockStore();
        // GameOver sets this flag itself, so later refreshes with an empty store only lock the
        // shop.
        if (!state.HasPlayedEndGame) GameOver();
    }
    if (shopDoor) {
        // The shop's lock sits on a sibling of the door, found by name; LockStore looks it up the
        // same way.
        GameObject* storePos = Utilities::GetBrotherByName(shopDoor->gameObject(), "Cam Pos 0");
        if (storePos) KeepOutOfBuild(storePos->GetComponent<ScriptMenuExerciseLock>());
    }

    // 2. The mailbox count.
    int letters = static_cast<int>(state.LetterBox().size());
    // The displayed text doubles as the last known count, so the list of letters is logged only
    // when the number changes.
    if (textMail && textMail->text != std::to_string(letters)) {
        textMail->text = std::to_string(letters);
        std::string list;
        for (const auto& w : state.LetterBox())
            if (w && w->word) list += (list.empty() ? "" : ", ") + *w->word;
        Log::Info("MenuKidUpdate :: UpdateMenu :: letter box " + list);
    }

    // 3. The exercise nodes.
    for (size_t i = 0; i < exercises.size(); ++i) {
        ScriptMenuExerciseLock* node = exercises[i].get();
        if (!node) continue;
        // The list starts at 0 and exercise ids at 1: exercises[0] is exercise "1".
        bool open = state.IsExerciseUnlocked(std::to_string(i + 1));
        node->locked = !open;
        node->closed = !open;
        KeepOutOfBuild(node);
        // Must follow the flag updates, because checkForTriggers reads the lock at once to choose
        // between the awake and asleep clips.
        if (!fromRequest)
            if (auto* trigger = node->gameObject()->GetComponentInChildren<AnimTrigger>(true)) trigger->checkForTriggers();
    }

    // 4. The mole and its tracing sign, the reading beaver.
    int bought = state.GetWordsBoughtCount();
    // The mole is only ever switched on here; with no word bought it keeps the state it had.
    if (bought > 0 && mole) mole->SetActive(true);
    UpdateSign();
    if (beaverReading) {
        auto* beaver = beaverReading->GetComponent<ScriptMenuExerciseLock>();
        if (beaver) {
            // Nine words bought keep the beaver locked, ten open it.
            beaver->locked = bought < 10;
            beaver->closed = bought < 10;
            KeepOutOfBuild(beaver);
        }
        if (!fromRequest)
            if (auto* trigger = beaverReading->GetComponentInChildren<AnimTrigger>(true)) trigger->checkForTriggers();
    }

    // 5. The word chest and the mailbox.
    UpdateChest(bought, static_cast<int>(state.WordBox().size()));
    UpdateMailBox(letters);

    // 6. Context of the metrics.
    auto& dims = TovrinAnalytics::Shared().analyticsDimensions;
    dims[3] = AccountManager::Shared().IsConnected() ? "True" : "False";
    dims[4] = AccountManager::Language();
}

void MenuKidUpdate::UpdateChest(int bought, int boxed) {
    // Opening depends on words bought, not on words in the box. With 3 bought and 0 boxed the
    // chest is open and shows "0"; with none bought it is closed and its text is blank.
    bool open = bought > 0 && (!chestCollider || ButtonSceneInBuild(chestCollider->gameObject()));
    if (chestOpen) chestOpen->SetActive(open);
    if (chestClose) chestClose->SetActive(!open);
    if (chestCollider) chestCollider->SetEnabled(open);
    if (textWord) textWord->text = open ? std::to_string(boxed) : "";
}

void MenuKidUpdate::UpdateMailBox(int letters) {
    if (!MailBox) return;
    // Every collider on the mailbox follows the count, so an empty mailbox has none enabled.
    for (Collider* c : MailBox->GetComponents<Collider>()) c->SetEnabled(letters > 0);
    Animation* clips = MailBox->GetComponent<Animation>();
    if (!clips) return;
    if (letters > 0) {
        // The two clips are queued in order: the opening first, then the open stand.
        clips->PlayQueued("mailbox_open");
        clips->PlayQueued("mailbox_open_stand");
    } else {
        // The open mailbox loops, and a queued clip waits for every other to end.
        clips->Stop("mailbox_open_stand");
        clips->PlayQueued("mailbox_stand");
    }
}

void MenuKidUpdate::UpdateSign() {
    // The mole's tracing sign shows a padlock while tracing is not part of the build.
    if (!mole) return;
    auto* sign = mole->GetComponentInChildren<ScriptButtonScene>(true);
    if (!sign) return;
    bool inBuild = ButtonSceneInBuild(sign->gameObject());
    // The padlock is looked up by name under the sign, and a sign without one is left as it is.
    if (Transform* padlock = sign->transform()->Find("Lock")) padlock->gameObject()->SetActive(!inBuild);
}

void MenuKidUpdate::LockStore() {
    if (!shopDoor) return;
    if (GameObject* board = Utilities::GetChildByName(shopDoor->gameObject(), "ClosedBoard")) board->SetActive(true);
    // Only closed is set here; locked keeps its value, unlike in KeepOutOfBuild, which sets both.
    if (GameObject* storePos = Utilities::GetBrotherByName(shopDoor->gameObject(), "Cam Pos 0"))
        if (auto* lock = storePos->GetComponent<ScriptMenuExerciseLock>()) lock->closed = true;
}

void MenuKidUpdate::GameOver() {
    // Set before the sequence starts, so that another UpdateMenu during it does not start a second
    // one.
    if (KidData* kid = CurrentKidAccess::Kid(); kid && kid->state) kid->state->HasPlayedEndGame = true;
    ActivateObjects(false);
    if (auto tmpl = Resources::Load<Template>("Prefabs/GameOver")) {
        // Despite its name, this field holds the created instance. It must be filled before
        // EndGameOver starts, since that routine searches it for the voice.
        mGameOverPrefab = Object::Instantiate(*tmpl);
        if (mGameOverPrefab) mGameOverPrefab->SetActive(true);
    } else {
        Log::Warning("MenuKidUpdate :: GameOver :: no template Prefabs/GameOver");
    }
    // Reached with or without the template, so the sequence still ends in the scene change.
    ChangeMusicVolume(30);
    StartRoutine(EndGameOver(), "EndGameOver");
}

void MenuKidUpdate::ActivateObjects(bool active) {
    for (auto& o : mObjectsToDesactivate)
        if (o) o->SetActive(active);
}

void MenuKidUpdate::ChangeMusicVolume(int percent) {
    GameObject* music = Utilities::GetBrotherByName(gameObject(), "Scene");
    // The music source is on the sibling named "Scene"; 30 percent becomes a volume of 0.3.
    if (AudioSource* source = music ? music->GetComponent<AudioSource>() : nullptr)
        source->volume = static_cast<float>(percent) / 100.f;
}

Routine MenuKidUpdate::EndGameOver() {
    // Stays 0 when there is no voice or clip, so the menu scene is then loaded without a real
    // pause.
    float length = 0;
    AudioSource* voice = mGameOverPrefab ? mGameOverPrefab->GetComponentInChildren<AudioSource>(true) : nullptr;
    if (voice && voice->clip) length = voice->clip->length();
    else Log::Warning("MenuKidUpdate :: EndGameOver :: the end-of-words object has no clip, no wait");
    co_await Wait(length);
    SceneManager::Shared().LoadScene(mSceneMenu, TransitionType::NONE);
}
