#pragma once
// The end-of-level tracker beside the exercise scene's GameManager: it counts
// the tries and clues of the scene and, when the exercise ends, closes the
// level timer and hands the "endLevel" event to the request manager, which
// queues it when an account is signed in and keeps it for after sign-in when
// not. Nothing of its sending comes back to the exercise scene.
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

    static void SendEndLevel(const EndLevelRecord& record);
    // The time texts of the events: local time and its offset.
    static std::string UtcTime();

    // Tests: the latest records handed on, oldest first.
    static const std::vector<EndLevelRecord>& KeptForTests();
    static void ClearForTests();
};
