/*
 * Builds the tasks for the server's operations and routes their replies back to the callers. A
 * Request method makes a body and wraps it with PostTask or GetTask, then ExecuteTask hands it to
 * the TaskManager; the parser registered by the constructor later brings the reply to
 * ParserResponse, which reads it at once or passes it to StartWorker. Batches share
 * chainOutstanding_, chainContent_ and pendingChains_: SendChain sets the first two, the worker
 * uses the content to tell what the reply settles, and ChainEnded clears them and starts the next
 * waiting batch. A batch that ends without reaching ChainEnded would block the later ones.
 */
#include "server/RequestManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>

#include "learner/AccountManager.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "server/AsyncHttpRequest.h"
#include "server/ConstantRequest.h"
#include "server/DecodeJSON.h"
#include "server/TaskList.h"
#include "server/TaskManager.h"
#include "server/ThreadedJob.h"
#include "services/AppSettings.h"

using vl::Log;

namespace {

// Returned by reference so that Shared can fill the pointer and ResetForTests can empty it.
std::unique_ptr<RequestManager>& Instance() {
    static std::unique_ptr<RequestManager> instance;
    return instance;
}
// Guards the creation and removal of the instance only; the members of RequestManager have no lock
// of their own.
std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}

std::string Api(const char* suffix) { return ConstantRequest::URL_API() + suffix; }

// The payload goes in twice when `json` is given: as the bytes to send and as text that can be
// read back from the task, as the sign-in reader does through Json().
TaskPtr PostTask(const char* suffix, TypeTask type, const std::string& body, std::optional<std::string> json,
                 Task::Callback callback) {
    return std::make_shared<Task>(Api(suffix), ConstantRequest::POST_REQUEST, type,
                                  RequestManager::ConvertStringToByte(body), std::move(json), std::move(callback));
}

TaskPtr GetTask(std::string url, TypeTask type, const std::string& query, std::optional<std::string> json,
                Task::Callback callback) {
    return std::make_shared<Task>(std::move(url), ConstantRequest::GET_REQUEST, type,
                                  RequestManager::ConvertStringToByte(query), std::move(json), std::move(callback));
}

// Null entries are skipped, and a missing id matches nothing, not even another child without an
// id.
KidDataPtr FindById(const std::vector<KidDataPtr>& list, const std::optional<std::string>& id) {
    for (const auto& k : list)
        if (k && k->id && id && *k->id == *id) return k;
    return nullptr;
}

// Matches a new child by first name, since it has no server id to compare yet. `claimed` keeps two
// children of the same name apart: with two new Leos on the device and copies 7 and 8 in the
// reply, the first takes 7 and the second, finding 7 claimed, takes 8.
KidDataPtr FindUnclaimedByName(const std::vector<KidDataPtr>& list, const std::vector<KidDataPtr>& claimed,
                               const std::optional<std::string>& name) {
    for (const auto& k : list) {
        if (!k || !name || k->firstname != name) continue;
        if (std::find(claimed.begin(), claimed.end(), k) == claimed.end()) return k;
    }
    return nullptr;
}

// After a batch succeeded (account lock held): the fetch in its reply replaced
// the child list, but the children changed on the device since the body was
// built keep the device's profile (the next batch sends it), and only the
// children whose changes it carried are marked sent.
void ApplyChainSuccess(const EncodeJSON::ChainContent& content, const std::vector<KidDataPtr>& before) {
    AccountManager& account = AccountManager::Shared();
    std::vector<KidDataPtr> changed;
    for (const auto& kid : before)
        if (kid && !content.Unchanged(kid)) changed.push_back(kid);

    auto now = account.ListKids(true).value_or(std::vector<KidDataPtr>());
    // The lists are compared by pointer, so a reply that rebuilt the children counts as a
    // replacement even when their data is the same, and an untouched list compares equal.
    bool replaced = now != before;
    KidDataPtr current = account.CurrentKid();
    if (replaced && !changed.empty()) {
        std::vector<KidDataPtr> claimed;
        for (const auto& device : changed) {
            // A child with a valid id is looked up by that id alone; the name is tried below only
            // when this finds nothing and the batch carried the child's creation.
            KidDataPtr server = KidData::hasValidID(device) ? FindById(now, device->id) : nullptr;
            bool adopt = false;
            if (!server && content.CarriedCreate(device)) {
                // This batch created it: the server's copy has its id.
                server = FindUnclaimedByName(now, claimed, device->firstname);
                adopt = server != nullptr;
            }
            if (adopt) {
                // The server's object is kept because it has the id, and the newer values of the
                // device are copied onto it. The update flag then makes the next batch send them
                // as a change of an existing child instead of creating it a second time.
                server->firstname = device->firstname;
                server->gender = device->gender;
                server->pictureData = device->pictureData;
                server->state = device->state;
                server->SetFlagUpdate(device->pictureData ? KidFlagUpdate::STATE_UPDATE_WITH_AVATAR
                                                          : KidFlagUpdate::STATE_UPDATE);
                claimed.push_back(server);
                // The device's object is leaving the list, so the selection has to move to the
                // object that takes its place.
                if (current == device) current = server;
                continue;
            }
            if (server) {
                // Replaced in its own slot, so the order of the reply is kept: with 7 and 8 in the
                // reply and 8 edited on the device, the list becomes 7, then the device's 8.
                std::replace(now.begin(), now.end(), server, device);
                if (current == server) current = device;
            } else {
                // The reply does not list this child, for instance because it was added after the
                // body was built. Without this the replaced list would lose it.
                now.push_back(device);
            }
            claimed.push_back(device);
        }
        // With no child selected, the first of the merged list is taken; an empty list leaves the
        // selection null.
        if (!current && !now.empty()) current = now.front();
        account.UpdateUserData(account.EmailAccount(), now, current);
    }
    // The list is read again because UpdateUserData may just have changed it.
    for (const auto& kid : account.ListKids(true).value_or(std::vector<KidDataPtr>())) {
        if (!kid) continue;
        // Two rules decide what stays unsent. An object the device already had stays so if it
        // changed since the body was built; an object that came with the reply stays so only if it
        // has an update flag and is not yet sent, as an adopted copy can be. The others are marked
        // sent.
        bool fromDevice = std::find(before.begin(), before.end(), kid) != before.end();
        bool keep = fromDevice ? !content.Unchanged(kid)
                               : kid->flagSend == KidFlagSend::STATE_NONE && kid->FlagUpdate() != KidFlagUpdate::STATE_NONE;
        if (!keep) kid->flagSend = KidFlagSend::STATE_SEND;
    }
    // The selected child can still be an object of the old list, which the loop over the new list
    // does not reach.
    if (current && std::find(before.begin(), before.end(), current) != before.end() && content.Unchanged(current))
        current->flagSend = KidFlagSend::STATE_SEND;
    // Saved last, so that the stored account includes the flags set above.
    account.SaveUserData();
}

}  // namespace

RequestManager& RequestManager::Shared() {
    // The constructor runs under this lock, which is not recursive: nothing it calls may come back
    // to Shared().
    std::lock_guard lock(InstanceLock());
    auto& i = Instance();
    if (!i) i.reset(new RequestManager());
    return *i;
}

// The parser holds a bare `this`, so its token is kept to unregister it before the object goes
// away.
RequestManager::RequestManager() {
    parserToken_ = AsyncHttpRequest::AddParser(
        [this](const TaskPtr& task, const OptStr& error, const OptStr& response) { ParserResponse(task, error, response); });
}

// The parser is removed before the object is destroyed; otherwise a later reply would call into
// freed memory. References obtained earlier from Shared() are invalid afterwards.
void RequestManager::ResetForTests() {
    std::lock_guard lock(InstanceLock());
    auto& i = Instance();
    if (i) AsyncHttpRequest::RemoveParser(i->parserToken_);
    i.reset();
}

// The way out for each operation except an event recorded while nobody is signed in, which
// ExecuteOrSaveEventTask keeps or drops.
void RequestManager::ExecuteTask(const TaskPtr& task) { TaskManager::FindOrCreate()->AddTaskToExecute(task); }

// ---- operations ----

void RequestManager::RequestEnter(const OptStr& emailUser, const OptStr& passwordUser, Callback callback) {
    std::string body = EncodeJSON::CreateParam_RequestEnter(
        AppSettings::APIKey(), emailUser, passwordUser, vl::DeviceInfo::deviceUniqueIdentifier(),
        AppSettings::CurrentDevice(), vl::DeviceInfo::operatingSystem(), vl::DeviceInfo::deviceModel());
    // Only the label is logged, since the body is built from the sign-in address and password.
    Log::Info("ScriptTA_requestManager => ENTER Param : ");
    ExecuteTask(PostTask(ConstantRequest::URL_API_SUFFIX_ENTER, TypeTask::TASK_ENTER, body, body, std::move(callback)));
}

void RequestManager::RequestFetch(Callback callback) {
    // Signed out, nothing is queued and the callback is not called, whereas RequestChain answers
    // with INVALID_TOKEN.
    if (!AccountManager::Shared().IsConnected()) return;
    std::string query = EncodeJSON::CreateParam_RequestFetch();
    Log::Info("ScriptTA_requestManager => FETCH Param : ");
    ExecuteTask(GetTask(Api(ConstantRequest::URL_API_SUFFIX_FETCH), TypeTask::TASK_FETCH, query, query,
                        std::move(callback)));
}

void RequestManager::RequestForgotPassword(const OptStr& email, Callback callback) {
    std::string body = EncodeJSON::CreateParam_RequestForgotPassword(email);
    // The address is the parent's: it stays out of the log.
    Log::Info("ScriptTA_requestManager => FORGOT Param : ");
    ExecuteTask(PostTask(ConstantRequest::URL_API_SUFFIX_FORGOT_PASSWORD, TypeTask::TASK_FORGOT_PASS, body,
                         std::nullopt, std::move(callback)));
}

// The url is used as given, without the API prefix, and the content type goes to the task. The
// reply reaches the callback unread, with success meaning only that there was no error.
void RequestManager::RequestCustom(const std::string& url, const std::string& jsonParam, bool methodPOST,
                                   const OptStr& contentType, Callback callback) {
    auto task = std::make_shared<Task>(url, methodPOST ? ConstantRequest::POST_REQUEST : ConstantRequest::GET_REQUEST,
                                       TypeTask::TASK_CUSTOM, ConvertStringToByte(jsonParam), std::nullopt,
                                       contentType, std::move(callback));
    ExecuteTask(task);
}

void RequestManager::RequestChain(Callback callback, RequestChainType type) {
    // Checked before the waiting list, and again for a waiting batch when its turn comes, because
    // ChainEnded goes back through this method. A batch asked for while signed in can therefore
    // still be answered with INVALID_TOKEN.
    if (!AccountManager::Shared().IsConnected()) {
        if (callback) callback(ResponseRequest(std::nullopt, TypeTask::TASK_CHAIN, INVALID_TOKEN, std::nullopt, false));
        return;
    }
    if (chainOutstanding_) {
        // Only the callback and the type wait; no body exists yet, so the later one is built from
        // the account as it is then.
        pendingChains_.push_back({std::move(callback), type});
        return;
    }
    SendChain(std::move(callback), type);
}

void RequestManager::SendChain(Callback callback, RequestChainType type) {
    auto content = std::make_shared<EncodeJSON::ChainContent>(EncodeJSON::BuildRequestChain(type));
    // Nothing to send: the caller is answered before this call returns, and chainOutstanding_
    // stays false, so ChainEnded can go on to the next waiting batch.
    if (!content->body) {
        if (callback) callback(ResponseRequest(std::nullopt, TypeTask::TASK_CHAIN, EMPTY_CHAIN, std::nullopt, false));
        return;
    }
    // The flag and the content are set before the task is queued, so that both are in place
    // whenever its reply arrives.
    chainOutstanding_ = true;
    chainContent_ = content;
    auto task = PostTask(ConstantRequest::URL_API_SUFFIX_CHAIN, TypeTask::TASK_CHAIN, *content->body, std::nullopt,
                         std::move(callback));
    // The worker reads this type to decide whether the events kept while signed out were part of
    // the batch, so it must be set before the task is handed over.
    task->requestChainType = type;
    ExecuteTask(task);
}

void RequestManager::ChainEnded() {
    chainOutstanding_ = false;
    chainContent_.reset();
    // Batches asked for meanwhile, each built once the one before it is done.
    while (!chainOutstanding_ && !pendingChains_.empty()) {
        // Taken off the list before the call, which may add to the list itself through a callback.
        // With three waiting, the first that really sends sets chainOutstanding_ and stops the
        // loop with two left; if the account is signed out, all three are answered in turn.
        PendingChain next = std::move(pendingChains_.front());
        pendingChains_.pop_front();
        RequestChain(std::move(next.callback), next.type);
    }
}

void RequestManager::RequestEventEndGame(const OptStr& word, const OptStr& startTime, const OptStr& endTime,
                                         const OptStr& exercice, int level, bool success, bool abort, int tryCount,
                                         int clueCount, const OptStr& label, Callback callback, const OptStr& extra) {
    AccountManager& account = AccountManager::Shared();
    // There may be no selected child; the event is then built without a child id.
    KidDataPtr kid = account.CurrentKid();
    std::string body = EncodeJSON::CreateParam_RequestEventsEndGame(
        account.TokenAccount(), kid ? kid->id : std::nullopt, word, startTime, endTime, exercice, level, success, abort,
        tryCount, clueCount, label, extra);
    Log::Info("ScriptTA_requestManager => EVENT END Param : ");
    ExecuteOrSaveEventTask(body, std::move(callback));
}

void RequestManager::RequestEventPurchase(const OptStr& kind, const OptStr& purchaseFrom, const OptStr& label,
                                          Callback callback) {
    AccountManager& account = AccountManager::Shared();
    KidDataPtr kid = account.CurrentKid();
    std::string body = EncodeJSON::CreateParam_RequestEventsPurchase(account.TokenAccount(), kid ? kid->id : std::nullopt,
                                                                     kind, purchaseFrom, label);
    Log::Info("ScriptTA_requestManager => EVENT END Param : ");
    ExecuteOrSaveEventTask(body, std::move(callback));
}

// Signed in, the event is queued. Signed out, it is kept if attachNonLoggedInKid is set and
// dropped if not, and in both cases this method does not call the callback.
void RequestManager::ExecuteOrSaveEventTask(const std::string& json, Callback callback) {
    auto task = PostTask(ConstantRequest::URL_API_SUFFIX_EVENT, TypeTask::TASK_EVENTS, json, json, std::move(callback));
    if (AccountManager::Shared().IsConnected()) {
        ExecuteTask(task);
    } else if (AppSettings::attachNonLoggedInKid) {
        // RequestQueue::AddTask gives this state to a new task; a kept one does not pass through
        // the queue here, so it is set by hand.
        task->SetState(ConstantRequest::STATE_ADD_IN_LIST);
        PutInNonLoggedInKidTaskList(task);
    }
}

void RequestManager::RequestSpot(Callback callback) {
    // Built on URL() instead of the API address, with the language, generation and app name as the
    // last three path parts.
    std::string url = ConstantRequest::URL() + ConstantRequest::URL_SUFFIX_SPOT + AccountManager::Language() + "/" +
                      AppSettings::Generation() + "/" + AppSettings::appName;
    ExecuteTask(GetTask(url, TypeTask::TASK_SPOT, "", std::string(), std::move(callback)));
}

void RequestManager::RequestFeedback(const std::string& json, Callback callback) {
    ExecuteTask(PostTask(ConstantRequest::URL_API_SUFFIX_SUPPORT, TypeTask::TASK_SUPPORT, json, json, std::move(callback)));
}

void RequestManager::RequestVelloramArSend(const OptStr& accessToken, const OptStr& kidName, const OptStr& language,
                                           Callback callback) {
    std::string body = EncodeJSON::CreateParam_RequestVelloramArSend(accessToken, kidName, language);
    ExecuteTask(PostTask(ConstantRequest::URL_API_SUFFIX_VELLORAM_ARPDFSEND, TypeTask::TASK_VELLORAM_AR_SEND, body,
                         std::nullopt, std::move(callback)));
}

void RequestManager::RequestGetRecordedSounds(const std::vector<std::string>& words, Callback callback) {
    std::string query = EncodeJSON::CreateParam_RequestGetRecordedSound(words);
    ExecuteTask(GetTask(Api(ConstantRequest::URL_API_SUFFIX_RECORDED_SOUND), TypeTask::TASK_GET_RECORDED_SOUND, query,
                        query, std::move(callback)));
}

void RequestManager::RequestPostRecordedSound(const std::string& word, Callback callback) {
    auto body = EncodeJSON::CreateParam_RequestPostRecordedSound(word);
    // No body means the recording could not be read: the method ends here and the callback is not
    // called.
    if (!body) {
        Log::Warning("ScriptTA_requestManager => the recorded word cannot be read, nothing sent");
        return;
    }
    ExecuteTask(PostTask(ConstantRequest::URL_API_SUFFIX_RECORDED_SOUND, TypeTask::TASK_POST_RECORDED_SOUND, *body, *body,
                         std::move(callback)));
}

void RequestManager::PutInNonLoggedInKidTaskList(const TaskPtr& task) { NonLoggedRequestManager::Shared().Append(task); }

// Clears the events whose sending failed; those kept while signed out are in another list and
// stay.
void RequestManager::eraseCache() { CacheRequestManager::Shared().EraseCacheRequest(); }

// ---- replies ----

void RequestManager::ParserResponse(const TaskPtr& task, const OptStr& error, const OptStr& response) {
    if (!task) return;
    const TypeTask kind = task->GetTypeTask();
    // These five kinds leave for a worker and return at once, so the second switch handles only
    // the remaining ones.
    switch (kind) {
        case TypeTask::TASK_FETCH:
        case TypeTask::TASK_EVENTS:
        case TypeTask::TASK_CHAIN:
        case TypeTask::TASK_SPOT:
        case TypeTask::TASK_GET_RECORDED_SOUND:
            StartWorker(task, error, response);
            return;
        default:
            break;
    }
    std::optional<ResponseRequest> result;
    try {
        switch (kind) {
            case TypeTask::TASK_ENTER: {
                bool success = DecodeJSON::DecodeJSON_requestEnter(error, response, task->Json());
                // The reply text is handed on only when the reader accepted it; a refused sign-in
                // gives the caller no text.
                result.emplace(success ? response : std::nullopt, kind, error, task->Param(), success);
                break;
            }
            case TypeTask::TASK_FORGOT_PASS:
                // The text of the reply is withheld even on success: the caller learns only
                // whether there was an error.
                result.emplace(std::nullopt, kind, error, task->Param(), !error);
                break;
            case TypeTask::TASK_CUSTOM:
            case TypeTask::TASK_SUPPORT:
            case TypeTask::TASK_VELLORAM_AR_SEND:
            case TypeTask::TASK_POST_RECORDED_SOUND:
                result.emplace(response, kind, error, task->Param(), !error);
                break;
            // A kind listed in neither switch ends here without calling the callback.
            default:
                return;
        }
    } catch (const std::exception& e) {
        // A reply the reader cannot take still answers the caller, as a failure.
        Log::Error(std::string("RequestManager :: reply not read : ") + e.what());
        result.emplace(std::nullopt, kind, std::string(READER_FAILED) + e.what(), task->Param(), false);
    }
    // Outside the first try block on purpose: an exception thrown by the callback must not be
    // taken for a reader failure, which would call the callback a second time.
    if (!task->GetCallback()) return;
    try {
        task->GetCallback()(*result);
    } catch (const std::exception& e) {
        // The queue goes on whatever one caller does with its reply.
        Log::Error(std::string("RequestManager :: callback failed : ") + e.what());
    }
}

void RequestManager::StartWorker(const TaskPtr& task, const OptStr& error, const OptStr& response) {
    // Carries the result from Execute, which fills it on the worker, to JobFinished, which reads
    // it afterwards; both lambdas share the one object.
    struct Holder {
        std::optional<ResponseRequest> result;
    };
    auto holder = std::make_shared<Holder>();
    auto job = ThreadedJob::Create();
    const TypeTask kind = task->GetTypeTask();
    // Copied here, on the main thread, so that the worker holds its own reference and does not
    // touch the chainContent_ member, which ChainEnded resets.
    std::shared_ptr<EncodeJSON::ChainContent> content = kind == TypeTask::TASK_CHAIN ? chainContent_ : nullptr;
    auto finish = [task, holder] {
        if (task->GetCallback() && holder->result) task->GetCallback()(*holder->result);
    };

    // The captures are copies, because the job runs on after this method has returned.
    job->Execute = [task, error, response, holder, kind, content] {
        bool success = false;
        OptStr text;
        switch (kind) {
            case TypeTask::TASK_FETCH:
                success = DecodeJSON::DecodeJSON_requestFetch(error, response);
                break;
            case TypeTask::TASK_EVENTS:
                // A failed event is stored for a later batch before the caller hears of the
                // failure. The kind builds its own result and returns, since it has no text to
                // hand on.
                if (error) CacheRequestManager::Shared().Append(task);
                holder->result.emplace(std::nullopt, kind, error, task->Param(), !error);
                return;
            case TypeTask::TASK_CHAIN: {
                // Reading the reply and the clean-up are one change of the account.
                std::lock_guard lock(AccountManager::Mutex());
                // Must be taken before the reply is decoded, which can replace the list:
                // ApplyChainSuccess needs the old objects to tell what the device had.
                auto before = AccountManager::Shared().ListKids(true).value_or(std::vector<KidDataPtr>());
                success = DecodeJSON::DecodeJSON_requestChain(error, response);
                if (success) {
                    EncodeJSON::ChainContent none;
                    const auto& carried = content ? *content : none;
                    ApplyChainSuccess(carried, before);
                    // Removed by count from the front, so events stored while the batch was
                    // travelling remain. If it carried 3 and 2 more failed meanwhile, the first 3
                    // of the 5 go and 2 wait for the next batch.
                    CacheRequestManager::Shared().RemoveFirst(carried.cachedCarried);
                    if (task->requestChainType == RequestChainType::ChainAndNonLogged)
                        NonLoggedRequestManager::Shared().RemoveFirst(carried.nonLoggedCarried);
                }
                break;
            }
            case TypeTask::TASK_SPOT:
                success = DecodeJSON::DecodeJSON_requestSpot(error, response);
                break;
            // Of the kinds ParserResponse sends here, only TASK_GET_RECORDED_SOUND is left for
            // this branch.
            default:
                success = DecodeJSON::DecodeJSON_requestGetRecordedSound(error, response);
                break;
        }
        // A reader can refuse a reply that arrived without an error; the result then has neither
        // text nor error text, and only the success flag tells.
        if (success) text = response;
        holder->result.emplace(text, kind, error, task->Param(), success);
    };
    // The callback of a batch runs while chainOutstanding_ is still true, so a batch it asks for
    // joins the end of the waiting list, and ChainEnded then starts the first one there.
    job->JobFinished = [finish, kind] {
        if (kind == TypeTask::TASK_CHAIN) {
            // The next batch waits for this one whatever its callback does.
            try {
                finish();
            } catch (...) {
                RequestManager::Shared().ChainEnded();
                throw;
            }
            RequestManager::Shared().ChainEnded();
            return;
        }
        finish();
        // Sent after the callback and whether or not the fetch succeeded; the other kinds send no
        // such notice from here.
        if (kind == TypeTask::TASK_FETCH) AccountManager::Shared().NotifyUserUpdate();
    };
    job->JobFailed = [task, kind](const std::string& failure) {
        // Here the batch is ended before the callback, so an exception from the callback cannot
        // leave the later batches blocked.
        if (kind == TypeTask::TASK_CHAIN) RequestManager::Shared().ChainEnded();
        if (task->GetCallback())
            task->GetCallback()(ResponseRequest(std::nullopt, kind, READER_FAILED + failure, task->Param(), false));
    };
    // Started last, once the three handlers are set, as the worker may begin at once.
    job->Start();
}
