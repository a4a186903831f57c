/*
 * Runs an exercise from its first level to the time line. Awake filters `levels` and makes the one
 * at `index`; NextLevel then counts on and either swaps in the following template or ends the
 * exercise. ExerciseEnd records the result once, puts up a backdrop and starts ShowTimeLineLater,
 * and the arrow on the shown WordTimeLine calls TimeLineBack to leave the scene. `index` counts in
 * the filtered list, so the filtering has to come before the first load.
 */
#include "exercises/framework/GameManager.h"

#include <cctype>

#include "interaction/ScenarioProvider.h"
#include "interaction/SceneManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "services/AppSettings.h"
#include "wordbank/WordProgressArrow.h"

VL_COMPONENT(GameManager)

void GameManager::Describe(vl::Describer<GameManager>& d) {
    d.field("BackButton", &GameManager::BackButton);
    d.field("exerciseId", &GameManager::exerciseId);
    d.field("levels", &GameManager::levels);
    d.field("WordTimeLineBackGroundPrefab", &GameManager::WordTimeLineBackGroundPrefab);
    d.field("levelsParent", &GameManager::levelsParent);
    d.field("WordTimeLine", &GameManager::WordTimeLine);
    d.field("lastLevelDestroyDelay", &GameManager::lastLevelDestroyDelay);
    d.field("Camera_Ref", &GameManager::Camera_Ref);
    d.message("TimeLineBack", &GameManager::TimeLineBack);
    d.message("ExerciseEnd", &GameManager::ExerciseEnd);
}

std::string GameManager::GetActionRessourceKey(const std::string& id) { return "action_exercise" + id; }

void GameManager::Awake() {
    listWords.clear();
    selection.clear();
    CleanLevels();
    // The level is queued for its start after this manager, so the talks
    // below are loaded when it asks for them.
    LoadLevel(levelsParent.get(), nullptr);
}

void GameManager::Start() {
    vl::Analytics::LogEvent("game_start");
    ScenarioProvider::Shared().LoadActionRessourceFile(GetActionRessourceKey(exerciseId), false);
    if (WordTimeLine) {
        if (auto* arrow = WordTimeLine->GetComponent<WordProgressArrow>()) {
            arrow->timeLineBack.Add(this, &GameManager::TimeLineBack);
            // Kept so that OnDestroy removes the handler from the very arrow it was added to; it
            // stays null when no arrow was found.
            subscribed_ = arrow;
        } else {
            vl::Log::Warning("GameManager :: Start :: WordTimeLine has no WordProgressArrow");
        }
    }
}

void GameManager::OnDestroy() {
    if (auto* arrow = subscribed_.get()) arrow->timeLineBack.Remove(this, &GameManager::TimeLineBack);
    subscribed_ = nullptr;
}

// Splits at every '-': "4-2" gives "4" and "2", "4-" gives "4" and an empty part, and a text
// without a dash comes back whole as the single part.
std::vector<std::string> GameManager::RecoverLevel(const std::string& level) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t at = level.find('-', from);
        parts.push_back(level.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return parts;
}

void GameManager::CleanLevels() { CleanLevels(AppSettings::levelToIgnore()); }

void GameManager::CleanLevels(const std::vector<std::string>& levelToIgnore) {
    for (const std::string& entry : levelToIgnore) {
        std::vector<std::string> parts = RecoverLevel(entry);
        // Entries read as exercise id, dash, level position; those of other exercises, or without
        // a dash, are passed over silently.
        if (parts.size() < 2 || parts[0] != exerciseId) continue;
        const std::string& n = parts[1];
        // At most five digits are accepted, so std::stoi gets a number up to 99999 and can neither
        // throw nor overflow; anything else becomes 0 and is reported below as no level.
        bool digits = !n.empty() && n.size() < 6;
        for (char c : n) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        int position = digits ? std::stoi(n) : 0;
        if (position < 1 || position > static_cast<int>(levels.size())) {
            vl::Log::Warning("GameManager :: CleanLevels :: no level " + n + " to ignore in exercise " + exerciseId);
            continue;
        }
        // Positions count from 1: in exercise "4" the entry "4-2" erases levels[1].
        levels.erase(levels.begin() + (position - 1));
    }
}

void GameManager::LoadLevel(vl::GameObject* parent, std::function<void()> callback) {
    vl::Analytics::LogEvent("load_level");
    // With a delay above zero the old level stays in the scene for that time beside the new one,
    // while currentLevel already points to the new one.
    if (currentLevel) vl::Object::Destroy(currentLevel.get(), lastLevelDestroyDelay);
    if (levels.empty()) return;
    if (index >= 0 && index < static_cast<int>(levels.size()) && levels[static_cast<size_t>(index)]) {
        const vl::Template& tmpl = *levels[static_cast<size_t>(index)];
        vl::GameObject* level = vl::Object::Instantiate(tmpl);
        // The template's own name is put on the instance; an empty or absent one leaves the name
        // it was made with.
        std::string name = tmpl.root().value("name", std::string());
        if (!name.empty()) level->SetName(name);
        if (parent) level->transform()->SetParent(parent->transform(), true);
        currentLevel = level;
    }
    if (callback) callback();
}

// With three levels `index` runs 0, 1, 2; the call that makes it 3 ends the exercise, and its
// callback is dropped without being run.
void GameManager::NextLevel(std::function<void()> callback) {
    if (ended_) return;
    ++index;
    if (index < static_cast<int>(levels.size())) LoadLevel(levelsParent.get(), std::move(callback));
    else ExerciseEnd();
}

void GameManager::ExerciseEnd() {
    // The end can come from NextLevel or from the "ExerciseEnd" message; setting the flag before
    // anything else keeps a second call from recording the exercise again.
    if (ended_) return;
    ended_ = true;
    if (BackButton) BackButton->SetActive(false);
    WordProvider* words = WordProvider::Shared();
    WordDataPtr word = words ? words->wordSelected() : nullptr;
    if (word) {
        // The played word, not the first of the last level's list: in the
        // later exercises that list is shuffled or holds other words.
        word->timestampNew = 0;
        // Whether the word is finished is judged here, before CompleteExercise is called for this
        // exercise.
        if (word->isFinishedCoinAlreadyClaimed && !word->isFinished()) word->isFinishedCoinAlreadyClaimed = false;
    } else {
        vl::Log::Error("GameManager :: ExerciseEnd :: no selected word, exercise " + exerciseId + " recorded without one");
    }
    // The exercise is recorded even when no word is selected; the null word is passed on.
    // "EndExercise" below is sent just for a real word.
    if (KidState* state = CurrentKidAccess::State()) state->CompleteExercise(exerciseId, word);
    else vl::Log::Warning("GameManager :: ExerciseEnd :: no current child, exercise " + exerciseId + " not recorded");
    if (word) gameObject()->SendMessage("EndExercise", vl::Value(false), vl::SendMessageOptions::RequireReceiver);

    if (WordTimeLineBackGroundPrefab) {
        vl::GameObject* backdrop = vl::Object::Instantiate(*WordTimeLineBackGroundPrefab);
        backdrop->SetActive(true);
        if (Camera_Ref) {
            vl::Vector3 cam = Camera_Ref->transform()->position();
            // The camera may stand far along the row by now, so the backdrop takes its x and y, at
            // a fixed depth. ShowTimeLineLater brings both back to the origin.
            backdrop->transform()->SetPosition(vl::Vector3(cam.x, cam.y, -12.f));
        }
        TimeLineBackground = backdrop;
    }
    StartRoutine(ShowTimeLineLater(), "ShowTimeLineLater");
}

vl::Routine GameManager::ShowTimeLineLater() {
    // For these two seconds the backdrop stays where the last level ended; the time line comes
    // after it.
    co_await vl::Wait(2.f);
    if (!WordTimeLine) co_return;
    if (TimeLineBackground) {
        vl::Vector3 p = TimeLineBackground->transform()->position();
        TimeLineBackground->transform()->SetPosition(vl::Vector3(0, 0, p.z));
    }
    vl::Vector3 cam;
    if (Camera_Ref) {
        vl::Vector3 p = Camera_Ref->transform()->position();
        // Backdrop, camera and time line are brought to the same x and y, each keeping its own z
        // so that their depth order is unchanged. A camera at x 40 goes back to 0, and the time
        // line is then placed from that new position, not the old one.
        Camera_Ref->transform()->SetPosition(vl::Vector3(0, 0, p.z));
        cam = Camera_Ref->transform()->position();
    }
    WordTimeLine->SetActive(true);
    vl::Vector3 own = WordTimeLine->transform()->position();
    WordTimeLine->transform()->SetPosition(vl::Vector3(cam.x, cam.y, own.z));
}

void GameManager::TimeLineBack() { SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE); }
