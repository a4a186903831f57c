/*
 * Turns the end of an exercise into one record and hands it to the RequestManager. The counters
 * grow through messages during the scene, Start notes the time, and EndExercise combines them with
 * the selected word and the GameManager's state before SendEndLevel passes the record on.
 */
#include "server/ScriptEventTracker.h"

#include "exercises/framework/GameManager.h"
#include "exercises/framework/LevelInfo.h"
#include "server/EncodeJSON.h"
#include "server/RequestManager.h"
#include "server/TovrinAnalytics.h"
#include "learner/WordProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

VL_COMPONENT(ScriptEventTracker)

namespace {
std::vector<EndLevelRecord>& Kept() {
    static std::vector<EndLevelRecord> records;
    return records;
}
}  // namespace

void ScriptEventTracker::Describe(vl::Describer<ScriptEventTracker>& d) {
    d.message("WrongAnswer", &ScriptEventTracker::WrongAnswer);
    d.message("Clue", &ScriptEventTracker::Clue);
    d.message("EndExercise", &ScriptEventTracker::EndExercise);
}

std::string ScriptEventTracker::UtcTime() { return EncodeJSON::UtcTime(); }

void ScriptEventTracker::Start() { startTime = UtcTime(); }

void ScriptEventTracker::EndExercise(bool aborted) {
    // Comes before the checks, so the timer is closed even when no event can be built.
    TovrinAnalytics::Shared().End();
    auto* manager = GetComponent<GameManager>();
    WordProvider* words = WordProvider::Shared();
    WordDataPtr word = words ? words->wordSelected() : nullptr;
    if (!manager || !word) {
        vl::Log::Error(std::string("ScriptEventTracker :: EndExercise :: ") +
                       (!manager ? "no GameManager beside the tracker" : "no selected word"));
        return;
    }
    EndLevelRecord r;
    r.word = word->Text();
    r.startTime = startTime;
    r.endTime = UtcTime();
    r.exercice = manager->exerciseId;
    // Without a current level or its LevelInfo, the number stays at 0.
    if (vl::GameObject* level = manager->CurrentLevel())
        if (auto* info = level->GetComponent<LevelInfo>()) r.level = info->number;
    r.success = !aborted;
    r.abort = aborted;
    r.tryCount = tryCount;
    r.clueCount = clueCount;
    // Joined with commas and none in front: selections a, b and c give "a,b,c", and an empty
    // selection gives an empty label.
    for (size_t i = 0; i < manager->selection.size(); ++i) r.label += (i ? "," : "") + manager->selection[i];
    if (word->isFinished()) r.extra = "coin";
    SendEndLevel(r);
}

void ScriptEventTracker::SendEndLevel(const EndLevelRecord& r) {
    auto& kept = Kept();
    // Keeps at most 64 records: the 65th pushes out the oldest.
    if (kept.size() >= 64) kept.erase(kept.begin());
    kept.push_back(r);
    // Queued when signed in (kept for replay if it fails), kept for after sign-in when not.
    RequestManager::Shared().RequestEventEndGame(r.word, r.startTime, r.endTime, r.exercice, r.level, r.success, r.abort,
                                                 r.tryCount, r.clueCount, r.label, nullptr, r.extra);
}

const std::vector<EndLevelRecord>& ScriptEventTracker::KeptForTests() { return Kept(); }
void ScriptEventTracker::ClearForTests() { Kept().clear(); }
