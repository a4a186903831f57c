/*
 * Keeps a copy of each end-of-level event in one list, writes a log line, then forwards the same
 * values to the shared RequestManager.
 */
#include "exercises/tracing/TracingServerSeam.h"

#include "platform/core/Log.h"
#include "server/RequestManager.h"

void EndGameEvents::RequestEventEndGame(const std::string& word, const std::string& startTime, const std::string& endTime,
                                        const std::string& exercice, int level, bool success, bool abort, int tryCount,
                                        int clueCount, const std::string& label, Callback callback,
                                        const std::string& extra) {
    Recorded().push_back({word, startTime, endTime, exercice, level, success, abort, tryCount, clueCount, label, extra});
    vl::Log::Info("DrawLetter :: end of level " + std::to_string(level) + " of exercise " + exercice + " for " + word +
                  ", started " + startTime);
    RequestManager::Shared().RequestEventEndGame(word, startTime, endTime, exercice, level, success, abort, tryCount, clueCount,
                                                 label, {}, extra);
    // Runs once the request call has returned and passes a fixed true, not a result from the
    // request manager.
    if (callback) callback(true);
}

// The static list is built on the first call and grows until it is cleared.
std::vector<EndGameEvent>& EndGameEvents::Recorded() {
    static std::vector<EndGameEvent> events;
    return events;
}
