/*
 * Stateless helpers that carry what was kept on disk before sign-in over to the signed-in account.
 * A caller tests for a waiting file, then attaches the child or sends the events. It passes a
 * failed reply to EmptyPlayedEvents before treating it as an error.
 */
#include "onboarding/SignInSteps.h"

#include "learner/AccountManager.h"
#include "platform/core/Log.h"
#include "server/CheckErrorResponse.h"
#include "server/RequestManager.h"
#include "server/TaskList.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"

using namespace vl;

bool SignInSteps::PlayedChildWaiting() {
    return FileManager::FileExists(ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN());
}

bool SignInSteps::PlayedEventsWaiting() {
    NonLoggedRequestManager& kept = NonLoggedRequestManager::Shared();
    if (!FileManager::FileExists(kept.Path())) return false;
    if (kept.Get()) return true;
    FileManager::SetAside(kept.Path(), "not a list of requests", BAD_SUFFIX);
    return false;
}

KidDataPtr SignInSteps::AttachPlayedChild(const std::string& forceName) {
    AccountManager& account = AccountManager::Shared();
    KidDataPtr kid = account.AttachNonLoggedInKid(forceName);
    if (kid) account.SetCurrentKid(kid);
    return kid;
}

bool SignInSteps::EmptyPlayedEvents(const ResponseRequest& response) {
    // Both must match: the same task with another error, or the same error from another task,
    // stays a failure for the caller to show.
    if (response.GetTypeTask() != TypeTask::TASK_CHAIN || response.Error() != RequestManager::EMPTY_CHAIN) return false;
    NonLoggedRequestManager& kept = NonLoggedRequestManager::Shared();
    if (FileManager::FileExists(kept.Path()))
        FileManager::SetAside(kept.Path(), "nothing in it to send", BAD_SUFFIX);
    // The reply alone decides, so this holds even when no file was there to set aside.
    return true;
}

void SignInSteps::EnsureAChild() {
    AccountManager& account = AccountManager::Shared();
    auto kids = account.ListKids(true);
    // A null list counts as no children.
    if (kids && !kids->empty()) return;
    KidDataPtr played = account.RetrieveNonLoggedInKid();
    KidDataPtr kid = played ? account.CreateLocalKid(played->firstname, played->state) : account.CreateLocalKid();
    account.SetCurrentKid(kid);
}

void SignInSteps::LogUnauthorized(const ResponseRequest& response) {
    if (!response.Error()) return;
    try {
        // A 401 is reported by a throw, which ends in the catch below and does not reach the
        // caller.
        CheckErrorResponse::CheckUnauthorizedException(*response.Error());
    } catch (const UnauthorizedAccessException& e) {
        Log::Info("ScriptConnectWithEmail => Enter : " + e.Message());
    }
}
