#pragma once
// The seam between the letter game and the request manager, which lands on
// its own branch. Until it does, the end-of-level events of the tracing
// scene go through this one call, with the request manager's signature, and
// are recorded here for the tests to read. At the merge, EndGameEvents::Send
// forwards to RequestManager::Shared().RequestEventEndGame and keeps the record.
#include <functional>
#include <string>
#include <vector>

struct EndGameEvent {
    std::string word, startTime, endTime, exercice;
    int level = 0;
    bool success = false, abort = false;
    int tryCount = 0, clueCount = 0;
    std::string label, extra;
};

class EndGameEvents {
public:
    using Callback = std::function<void(bool success)>;
    static void RequestEventEndGame(const std::string& word, const std::string& startTime, const std::string& endTime,
                                    const std::string& exercice, int level, bool success, bool abort, int tryCount,
                                    int clueCount, const std::string& label, Callback callback, const std::string& extra);
    // Every event sent since the last Clear, oldest first.
    static std::vector<EndGameEvent>& Recorded();
    static void Clear() { Recorded().clear(); }
};
