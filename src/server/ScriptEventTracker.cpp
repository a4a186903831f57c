#include "server/ScriptEventTracker.h"

#include "exercises/framework/GameManager.h"
#include "exercises/framework/LevelInfo.h"
#include "server/TovrinAnalytics.h"
#include "learner/WordProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/DateTime.h"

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

std::string ScriptEventTracker::UtcTime() { return DateTime::UtcNow().ToXml(); }

void ScriptEventTracker::Start() { startTime = UtcTime(); }

void ScriptEventTracker::EndExercise(bool aborted) {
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
    if (vl::GameObject* level = manager->CurrentLevel())
        if (auto* info = level->GetComponent<LevelInfo>()) r.level = info->number;
    r.success = !aborted;
    r.abort = aborted;
    r.tryCount = tryCount;
    r.clueCount = clueCount;
    for (size_t i = 0; i < manager->selection.size(); ++i) r.label += (i ? "," : "") + manager->selection[i];
    if (word->isFinished()) r.extra = "coin";
    SendEndLevel(r);
}

void ScriptEventTracker::SendEndLevel(const EndLevelRecord& r) {
    Kept().push_back(r);
    vl::Log::Warning("ScriptEventTracker :: endLevel not sent (no request layer yet): word " + r.word + ", startTime " +
                     r.startTime + ", endTime " + r.endTime + ", exercice " + r.exercice + ", level " +
                     std::to_string(r.level) + ", success " + (r.success ? "true" : "false") + ", abort " +
                     (r.abort ? "true" : "false") + ", tryCount " + std::to_string(r.tryCount) + ", clueCount " +
                     std::to_string(r.clueCount) + ", label " + r.label + ", extra " + r.extra.value_or("none"));
}

const std::vector<EndLevelRecord>& ScriptEventTracker::KeptForTests() { return Kept(); }
void ScriptEventTracker::ClearForTests() { Kept().clear(); }
