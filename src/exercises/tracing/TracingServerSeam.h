#pragma once
// The one road of the tracing scene's end-of-level events to the request
// manager (RequestManager::RequestEventEndGame, same arguments): each event is
// also kept here, so that tests read what the letter game sent.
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
