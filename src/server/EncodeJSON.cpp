/*
 * Builds the JSON bodies and query texts sent to the server. Single requests fill an ordered
 * object and turn it into text with Dump. The batch is put together by BuildRequestChain: it takes
 * the children's changes from the account under its mutex, replays stored tasks, and may end with
 * a fetch or a logout. Along with the body it returns a fingerprint of each child and the number
 * of tasks carried, so that whoever applies the reply can tell what changed in the meantime.
 */
#include "server/EncodeJSON.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "learner/AccountManager.h"
#include "platform/device/Files.h"
#include "platform/device/Http.h"
#include "server/ConstantRequest.h"
#include "services/Base64.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "server/TaskList.h"

using ordered_json = nlohmann::ordered_json;

namespace {

// When signed out, the member stays in the body as null instead of being left out.
ordered_json Token(const std::optional<std::string>& token) { return EncodeJSON::Text(token); }

// Reads the account's token at the moment of the call. Escaping keeps reserved characters in it
// from ending the parameter early.
std::string QueryToken() {
    auto token = AccountManager::Shared().TokenAccount();
    return "?token=" + (token ? vl::Http::EscapeURL(*token) : std::string());
}

ordered_json Event(const char* type, ordered_json data) {
    ordered_json ev;
    ev["type"] = type;
    ev["data"] = std::move(data);
    return ev;
}

// The child's progress as its own XML document, carried as one JSON string.
void PutState(ordered_json& kid, const std::shared_ptr<KidState>& state) {
    // Without a state the member is left out; a state that cannot be serialised is written as
    // null.
    if (!state) return;
    auto xml = FileManager::SerializeDataToString(*state);
    kid["state"] = xml ? ordered_json(*xml) : ordered_json(nullptr);
}

bool NotEmpty(const std::optional<std::string>& s) { return s && !s->empty(); }

}  // namespace

std::string EncodeJSON::Dump(const ordered_json& body) {
    // The indent of -1 gives compact text without spaces or line breaks, which the search in
    // CarriedCreate relies on. Characters outside ASCII stay as UTF-8 and are not escaped.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string EncodeJSON::UtcTime() { return UtcTimeText(DateTime::Now()); }

std::string EncodeJSON::UtcTimeText(const DateTime& local) {
    // The sign is written apart from the magnitude, since dividing a negative offset would put a
    // minus into both parts. Example: -210 minutes gives magnitude 210, 210 / 60 = 3 and 210 % 60
    // = 30, so the text ends in "-03:30:00". An unknown offset is written as "+00:00:00".
    int offset = local.OffsetMinutes().value_or(0);
    int magnitude = std::abs(offset);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%s%02d:%02d:00", local.Year(), local.Month(),
                  local.Day(), local.Hour(), local.Minute(), local.Second(), offset >= 0 ? "+" : "-", magnitude / 60,
                  magnitude % 60);
    return text;
}

std::string EncodeJSON::CreateParam_RequestEnter(const std::string& apiKey, const OptStr& emailUser,
                                                 const OptStr& passwordUser, const std::string& vendorId,
                                                 const std::string& platform, const std::string& version,
                                                 const std::string& product) {
    ordered_json body;
    // Members keep the order in which they are first assigned, so moving these lines changes the
    // body. Indexing a member that does not exist yet, such as "user", creates it.
    body["apiKey"] = apiKey;
    body["user"]["email"] = Text(emailUser);
    body["user"]["password"] = Text(passwordUser);
    body["user"]["locale"] = AccountManager::Language();
    body["device"]["vendorId"] = vendorId;
    body["device"]["platform"] = platform;
    body["device"]["version"] = version;
    body["device"]["product"] = product;
    return Dump(body);
}

std::string EncodeJSON::CreateParam_RequestForgotPassword(const OptStr& email) {
    // Only a missing address throws; an empty one is sent as it is.
    if (!email) throw std::invalid_argument("User email field is null");
    ordered_json body;
    body["user"]["email"] = *email;
    return Dump(body);
}

std::string EncodeJSON::CreateParam_RequestFetch() { return QueryToken(); }

std::string EncodeJSON::CreateParam_RequestEventsEndGame(const OptStr& token, const OptStr& kidId, const OptStr& word,
                                                         const OptStr& startTime, const OptStr& endTime,
                                                         const OptStr& exercice, int level, bool success, bool abort,
                                                         int tryCount, int clueCount, const OptStr& label,
                                                         const OptStr& extra) {
    ordered_json data;
    data["kidId"] = Text(kidId);
    data["word"] = Text(word);
    data["start"] = Text(startTime);
    data["end"] = Text(endTime);
    data["exercice"] = Text(exercice);
    data["level"] = level;
    data["success"] = success;
    data["abort"] = abort;
    data["tryCount"] = tryCount;
    data["clueCount"] = clueCount;
    // The two optional members are left out when absent, while the texts above are sent as null.
    if (label) data["label"] = *label;
    if (extra) data["extra"] = *extra;
    ordered_json body;
    body["token"] = Token(token);
    body["event"] = Event("endLevel", std::move(data));
    return Dump(body);
}

std::string EncodeJSON::CreateParam_RequestEventsPurchase(const OptStr& token, const OptStr& kidId, const OptStr& kind,
                                                          const OptStr& purchaseFrom, const OptStr& label) {
    ordered_json data;
    data["kidId"] = Text(kidId);
    // The time is that of building the body; the end-of-game event takes its times from the caller
    // instead.
    data["at"] = UtcTime();
    data["kind"] = Text(kind);
    data["from"] = Text(purchaseFrom);
    data["label"] = Text(label);
    ordered_json body;
    body["token"] = Token(token);
    body["event"] = Event("purchase", std::move(data));
    return Dump(body);
}

std::string EncodeJSON::CreateParam_FeedBackJSON(const OptStr& token, const OptStr& email, const OptStr& phone,
                                                 const OptStr& message, const OptStr& context) {
    ordered_json body;
    // Here a missing token is left out of the body, not sent as null as in the event bodies. The
    // phone is treated the same way.
    if (token) body["token"] = *token;
    body["ticket"]["email"] = Text(email);
    if (phone) body["ticket"]["phone"] = *phone;
    body["ticket"]["message"] = Text(message);
    body["ticket"]["context"] = Text(context);
    return Dump(body);
}

std::string EncodeJSON::CreateParam_RequestVelloramArSend(const OptStr& token, const OptStr& kidName,
                                                          const OptStr& language) {
    ordered_json body;
    body["token"] = Token(token);
    body["kid"] = Text(kidName);
    body["language"] = Text(language);
    return Dump(body);
}

std::string EncodeJSON::CreateParam_RequestGetRecordedSound(const std::vector<std::string>& words) {
    // Parents type these words: unescaped, a space breaks the request line and
    // "&", "#", "?" or "," would change or cut the query.
    std::string names;
    // The separating commas are added after escaping, so they stay literal while a comma inside a
    // word does not. An empty list leaves "&names=" with nothing after it.
    for (size_t i = 0; i < words.size(); ++i) names += (i ? "," : "") + vl::Http::EscapeURL(words[i]);
    return QueryToken() + "&names=" + names;
}

std::optional<std::string> EncodeJSON::CreateParam_RequestPostRecordedSound(const std::string& word) {
    std::string bytes;
    // The upload reads the word's "wav" file, whereas DecodeJSON stores received recordings under
    // the "mp3" name.
    if (!vl::Files::ReadBytes(ConstantPath::getParentsSoundPath(word, "wav"), bytes)) return std::nullopt;
    ordered_json body;
    body["token"] = Token(AccountManager::Shared().TokenAccount());
    body["name"] = word;
    body["content"] = Base64::Encode(bytes);
    return Dump(body);
}

ordered_json EncodeJSON::CreateParam_RequestCreateKid(const OptStr& firstName, const OptStr& pictureData,
                                                      const std::shared_ptr<KidState>& state, const OptStr& gender) {
    ordered_json kid;
    kid["firstName"] = Text(firstName);
    if (pictureData) kid["pictureData"] = *pictureData;
    // An empty gender is left out just like a missing one.
    if (NotEmpty(gender)) kid["gender"] = *gender;
    kid["at"] = "";
    PutState(kid, state);
    ordered_json body;
    body["token"] = Token(AccountManager::Shared().TokenAccount());
    body["kid"] = std::move(kid);
    return body;
}

ordered_json EncodeJSON::CreateParam_RequestUpdateKid(const OptStr& firstName, const OptStr& pictureData, bool isDelete,
                                                      const std::shared_ptr<KidState>& state, const OptStr& gender) {
    ordered_json kid;
    kid["firstName"] = Text(firstName);
    if (NotEmpty(gender)) kid["gender"] = *gender;
    if (pictureData) kid["pictureData"] = *pictureData;
    // A deletion is sent as an update with "active" set to false. For other updates the member is
    // absent, not true.
    if (isDelete) kid["active"] = false;
    PutState(kid, state);
    ordered_json body;
    body["token"] = Token(AccountManager::Shared().TokenAccount());
    body["kid"] = std::move(kid);
    return body;
}

std::optional<ordered_json> EncodeJSON::KidEntry(const KidData& kid) {
    // A child already marked as sent gets no entry, so another batch does not carry the same
    // change again.
    if (kid.flagSend != KidFlagSend::STATE_NONE) return std::nullopt;
    KidFlagUpdate flag = kid.FlagUpdate();
    // The id decides between create and update. An update flag gives a PUT for a child with a
    // valid id and a POST without one; STATE_CREATE gives a POST in either case.
    bool known = KidData::hasValidID(&kid);
    ordered_json entry;
    if (flag == KidFlagUpdate::STATE_CREATE ||
        (!known && (flag == KidFlagUpdate::STATE_UPDATE || flag == KidFlagUpdate::STATE_UPDATE_WITH_AVATAR))) {
        // A profile the server never had is created, whatever changed since.
        entry["method"] = ConstantRequest::POST_REQUEST;
        entry["resource"] = ConstantRequest::URL_API_SUFFIX_KIDS;
        entry["body"] = CreateParam_RequestCreateKid(kid.firstname, kid.pictureData, kid.state, kid.gender);
        return entry;
    }
    if (flag == KidFlagUpdate::STATE_DELETE && !known) return std::nullopt;  // the server never had it
    if (flag != KidFlagUpdate::STATE_UPDATE && flag != KidFlagUpdate::STATE_UPDATE_WITH_AVATAR &&
        flag != KidFlagUpdate::STATE_DELETE)
        return std::nullopt;
    // From here on the child is known: the branches above have returned for each flag without a
    // valid id. The dereference of the id below depends on that.
    entry["method"] = ConstantRequest::PUT_REQUEST;
    // The id comes from the server; escaped, it can only ever name one child.
    entry["resource"] = std::string(ConstantRequest::URL_API_SUFFIX_KIDS) + "/" + vl::Http::EscapeURL(*kid.id);
    // The picture travels only when the flag says that it changed; otherwise null makes the update
    // body leave "pictureData" out.
    OptStr picture = flag == KidFlagUpdate::STATE_UPDATE_WITH_AVATAR ? kid.pictureData : std::nullopt;
    entry["body"] = CreateParam_RequestUpdateKid(kid.firstname, picture, flag == KidFlagUpdate::STATE_DELETE, kid.state,
                                                 kid.gender);
    return entry;
}

ordered_json EncodeJSON::KidEntries(const std::vector<KidDataPtr>& kids) {
    // Starting from an explicit array makes a list without changes come out as [] and not as null.
    ordered_json entries = ordered_json::array();
    for (const auto& kid : kids)
        if (kid)
            if (auto entry = KidEntry(*kid)) entries.push_back(std::move(*entry));
    return entries;
}

namespace {

// A stored event body for replay; null when it does not read as an object.
ordered_json StoredBody(const Task& task) {
    if (!task.json) return nullptr;
    // With exceptions turned off, broken text gives a discarded value. That is not an object, so
    // it ends as null like any other unusable body.
    auto body = ordered_json::parse(*task.json, nullptr, false);
    return body.is_object() ? body : ordered_json(nullptr);
}

ordered_json SubRequest(const Task& task, ordered_json body) {
    ordered_json entry;
    entry["method"] = task.typeRequest;
    entry["resource"] = task.GetUrlSuffix();
    entry["body"] = std::move(body);
    return entry;
}

// A value of another type, such as a number, counts as filled in and is not overwritten.
bool NullOrEmpty(const ordered_json& v) { return v.is_null() || (v.is_string() && v.get<std::string>().empty()); }

// An event made before sign-in travels under the account and child of now.
void FillSignedOutEvent(ordered_json& body, const std::optional<std::string>& token, const KidDataPtr& current) {
    if (!body.is_object()) return;
    // A token already stored in the event is kept, and a body without the member does not gain
    // one.
    if (auto t = body.find("token"); t != body.end() && NullOrEmpty(*t)) *t = EncodeJSON::Text(token);
    auto ev = body.find("event");
    if (ev == body.end() || !ev->is_object()) return;
    auto data = ev->find("data");
    if (data == ev->end() || !data->is_object()) return;
    auto kidId = data->find("kidId");
    // Without a current child the stored value stays as it is.
    if (kidId != data->end() && NullOrEmpty(*kidId) && current) *kidId = EncodeJSON::Text(current->id);
}

}  // namespace

// Example: flag values 2 and 0 with id 7 start the text with "2|0|7|", and the dumped entry
// follows if there is one. That entry includes the account's token, so a new token changes the
// fingerprint too, and the text must be kept as private as a body.
std::string EncodeJSON::KidFingerprint(const KidData& kid) {
    std::string print = std::to_string(static_cast<int>(kid.FlagUpdate())) + "|" +
                        std::to_string(static_cast<int>(kid.flagSend)) + "|" + kid.id.value_or("") + "|";
    // A sent child has no entry; its flags change with its next change.
    if (kid.flagSend != KidFlagSend::STATE_NONE) return print;
    if (auto entry = KidEntry(kid)) print += Dump(*entry);
    return print;
}

// Children are matched by pointer, not by id: a profile object that has since been replaced by a
// new one is not found and counts as changed. A null `kid` also gives false, because
// BuildRequestChain stores no null marks.
bool EncodeJSON::ChainContent::Unchanged(const KidDataPtr& kid) const {
    for (const auto& m : kids)
        if (m.kid == kid) return m.fingerprint == KidFingerprint(*kid);
    return false;
}

bool EncodeJSON::ChainContent::CarriedCreate(const KidDataPtr& kid) const {
    // The closing quote and comma tell a create from an update, whose resource goes on as
    // "/kids/7". The search needs Dump's compact form and "body" following "resource" in the
    // entry. A child's name cannot imitate it, since quotes inside a text are escaped.
    for (const auto& m : kids)
        if (m.kid == kid) return m.fingerprint.find("\"resource\":\"/kids\",") != std::string::npos;
    return false;
}

// Example: a ChainOnly batch with one new child and one cached task carries three entries: the
// POST to "/kids", the task, and the GET of "/fetch". It returns carriesCreate true, cachedCarried
// 1 and nonLoggedCarried 0.
EncodeJSON::ChainContent EncodeJSON::BuildRequestChain(RequestChainType type) {
    ChainContent content;
    ordered_json requests = ordered_json::array();
    AccountManager& account = AccountManager::Shared();
    std::optional<std::string> token;
    KidDataPtr current;
    {
        // One lock covers the token, the current child and the list, so they belong to the same
        // moment, and each fingerprint matches the entry built right after it.
        std::lock_guard lock(AccountManager::Mutex());
        token = account.TokenAccount();
        current = account.CurrentKid();
        if (auto kids = account.ListKids(true)) {
            for (const auto& kid : *kids) {
                if (!kid) continue;
                // Children with nothing to send are marked as well, so a change made to them after
                // this point can be noticed.
                content.kids.push_back({kid, KidFingerprint(*kid)});
                if (auto entry = KidEntry(*kid)) {
                    if ((*entry)["method"] == ConstantRequest::POST_REQUEST) content.carriesCreate = true;
                    requests.push_back(std::move(*entry));
                }
            }
        }
    }
    for (const auto& task : CacheRequestManager::Shared().Tasks()) {
        // A task whose stored body cannot be read still gets an entry, with a null body. This
        // keeps the count equal to the number of tasks taken from the list.
        requests.push_back(SubRequest(*task, StoredBody(*task)));
        ++content.cachedCarried;
    }
    // The closing request is kept apart and added last, so a fetch or logout stands behind the
    // child entries and replayed events.
    ordered_json tail;
    switch (type) {
        case RequestChainType::ChainAndNonLogged:
            for (const auto& task : NonLoggedRequestManager::Shared().Tasks()) {
                ordered_json body = StoredBody(*task);
                // Uses the token and child copied under the lock above. The change is made to the
                // parsed copy; the stored task keeps its text.
                FillSignedOutEvent(body, token, current);
                requests.push_back(SubRequest(*task, std::move(body)));
                ++content.nonLoggedCarried;
            }
            break;
        case RequestChainType::ChainAndLogOut:
            tail["method"] = ConstantRequest::POST_REQUEST;
            tail["resource"] = ConstantRequest::URL_API_SUFFIX_LOGOUT;
            tail["body"]["token"] = Text(token);
            break;
        case RequestChainType::ChainOnly:
            // Without a new child nothing is added; with one, control falls through to the fetch.
            if (!content.carriesCreate) break;
            [[fallthrough]];
        case RequestChainType::ChainAndFetch:
            tail["method"] = ConstantRequest::GET_REQUEST;
            tail["resource"] = std::string(ConstantRequest::URL_API_SUFFIX_FETCH) + QueryToken();
            break;
        case RequestChainType::None:
            break;
    }
    if (!tail.is_null()) requests.push_back(std::move(tail));
    // With nothing to send, the body stays null, but the children's marks are still returned.
    if (requests.empty()) return content;
    ordered_json body;
    body["requests"] = std::move(requests);
    content.body = Dump(body);
    return content;
}
