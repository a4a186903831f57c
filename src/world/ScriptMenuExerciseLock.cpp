/*
 * Turns a tap on a node into a scene change, a voice message or nothing. OnMouseUpAsButton hands
 * the tap to OpenLevel, which checks that the scene exists and then the two flags. Before an open
 * scene loads, the selected word is cleared and, for an exercise, a metric is sent whose number
 * ExerciseMetric reads from the scene's name.
 */
#include "world/ScriptMenuExerciseLock.h"

#include <charconv>

#include "interaction/SceneManager.h"
#include "learner/WordProvider.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "server/TovrinAnalytics.h"

using namespace vl;

namespace {
constexpr const char* kExerciseScene = "SceneExercise";
// Must stay equal to the length of kExerciseScene: ExerciseMetric uses it as the offset of the
// first digit.
constexpr size_t kExerciseSceneLength = 13;
}  // namespace

void ScriptMenuExerciseLock::Describe(Describer<ScriptMenuExerciseLock>& d) {
    d.field("scene", &ScriptMenuExerciseLock::scene);
    d.field("locked", &ScriptMenuExerciseLock::locked);
    d.field("isOwnButton", &ScriptMenuExerciseLock::isOwnButton);
    d.field("closed", &ScriptMenuExerciseLock::closed);
    d.field("Levels", &ScriptMenuExerciseLock::Levels);
    d.message("OnMouseUpAsButton", &ScriptMenuExerciseLock::OnMouseUpAsButton);
    d.message("OpenLevel", &ScriptMenuExerciseLock::OpenLevel);
    d.message("checkForKidName", &ScriptMenuExerciseLock::checkForKidName);
}
VL_COMPONENT(ScriptMenuExerciseLock)

void ScriptMenuExerciseLock::OnMouseUpAsButton() {
    // When isOwnButton is false the tap is ignored here, and OpenLevel has to be called or
    // messaged from elsewhere.
    if (isOwnButton) OpenLevel();
}

// Expects the exercise name at the start of scene and does not compare it, since OpenLevel has
// searched for it. "SceneExercise12" gives 12 + 8 = 20. On false, metric is left untouched.
bool ScriptMenuExerciseLock::ExerciseMetric(const std::string& scene, int& metric) {
    if (scene.size() <= kExerciseSceneLength) return false;
    const char* first = scene.data() + kExerciseSceneLength;
    const char* last = scene.data() + scene.size();
    int number = 0;
    auto [end, ec] = std::from_chars(first, last, number);
    // The whole rest must be a number: "SceneExercise5b" parses 5 but stops before the end, and a
    // number too big for int fails through ec.
    if (ec != std::errc() || end != last) return false;
    metric = number + 8;
    return true;
}

void ScriptMenuExerciseLock::OpenLevel() {
    if (!SceneLoader::SceneExists(scene)) {
        Log::Info("ScriptMenuExerciseLock :: OpenLevel :: " + scene + " is not in this build");
        return;
    }
    if (!locked && !closed) {
        if (WordProvider* wp = WordProvider::Shared()) wp->SetWordSelected(nullptr);
        if (scene.find(kExerciseScene) != std::string::npos) {
            int metric = 0;
            // A scene named without its number still opens; only its metric is lost.
            if (ExerciseMetric(scene, metric)) TovrinAnalytics::Shared().SendMetric(metric, 1);
            else Log::Warning("ScriptMenuExerciseLock :: OpenLevel :: no exercise number in " + scene + ", metric skipped");
        }
        SceneManager::Shared().LoadScene(scene, TransitionType::IN_OUT);
        return;
    }
    // A node that is both locked and closed stays silent, as closed takes precedence.
    if (locked && !closed && Levels) Levels->SendMessage("PlayNotEnoughCoins");
}

bool ScriptMenuExerciseLock::checkForKidName() {
    // The first-name check belongs to the garden's "SoundCheck" object, which
    // has no checker in this build: no child is held back.
    Log::Warning("ScriptMenuExerciseLock :: checkForKidName :: no first-name check in this build");
    return true;
}
