#pragma once
// The steps every sign-in screen takes after the server said yes (the login
// scene, the in-game panels and Apple sign-in): hand the child played before
// sign-in to the account, send the events kept before sign-in, and make sure
// the account has a child to play. Main thread only.
#include <string>

#include "learner/KidData.h"
#include "server/Task.h"

class SignInSteps {
public:
    static constexpr const char* BAD_SUFFIX = ".bad";

    // "NotLoggedInDataFile.xml" is there: a child was played before sign-in.
    static bool PlayedChildWaiting();
    // "NotLoggedInRequests.xml" holds events to send. A file that does not
    // read is set aside (".bad") first: it has nothing that could be sent,
    // and left in place it would fail every later sign-in.
    static bool PlayedEventsWaiting();
    // The played child, merged into the account child of its first name (or of
    // `forceName`) or added; made current. Null when there is none.
    static KidDataPtr AttachPlayedChild(const std::string& forceName = "");
    // A batch of the played events answered "emptyChain": the file holds nothing
    // to send. It is set aside and the flow goes on; true when that was the case.
    static bool EmptyPlayedEvents(const ResponseRequest& response);
    // An account without children gets the played child, else a default one, as current.
    static void EnsureAChild();
    // Logs a 401 the way the sign-in screens do; nothing for other failures.
    static void LogUnauthorized(const ResponseRequest& response);
    // The reply ended a sign-in step badly (whatever its kind).
    static bool Failed(const ResponseRequest& response) { return !response.SuccessRequest(); }
    static bool IsFetchOrChain(const ResponseRequest& response) {
        return response.GetTypeTask() == TypeTask::TASK_FETCH || response.GetTypeTask() == TypeTask::TASK_CHAIN;
    }
};
