#pragma once
// The end-of-level tracker beside the exercise scene's GameManager: it counts
// the tries and clues of the scene and, when the exercise ends, closes the
// level timer and hands the end-of-level record to the request layer. Until
// that layer exists the record is logged in one warning and kept (for tests);
// it is never reported as sent.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

// What one "endLevel" event carries.
struct EndLevelRecord {
    std::string word;
    std::string startTime;
    std::string endTime;
    std::string exercice;
    int level = 0;
    bool success = true;
    bool abort = false;
    int tryCount = 1;
    int clueCount = 0;
    std::string label;
    std::optional<std::string> extra;
};

class ScriptEventTracker : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptEventTracker>& d);

    std::string startTime;
    int tryCount = 1;
    int clueCount = 0;

    void Start() override;
    void WrongAnswer() { ++tryCount; }
    void Clue() { ++clueCount; }
    void EndExercise(bool aborted);

    // The one call the request layer will answer.
    static void SendEndLevel(const EndLevelRecord& record);
    // The time texts of the events: UTC, ISO 8601.
    static std::string UtcTime();

    static const std::vector<EndLevelRecord>& KeptForTests();
    static void ClearForTests();
};
