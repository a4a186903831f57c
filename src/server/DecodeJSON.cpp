/*
 * Turns the server's reply texts into changes of the account and into recording files. Parsing and
 * shape checks come before the writes, so a throw leaves shared state as it was, except in the
 * batch reader, which applies its bodies one by one. Both the text overload of the fetch reader
 * and the batch reader end in the overload that takes parsed JSON. That one builds new profiles,
 * matches the selected child against them and hands the result to the account under its mutex.
 */
#include "server/DecodeJSON.h"

#include <mutex>

#include "learner/AccountManager.h"
#include "platform/core/Log.h"
#include "platform/device/Files.h"
#include "services/Base64.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "services/MD5Hasher.h"

using ordered_json = nlohmann::ordered_json;
using vl::Log;

namespace {

// Parse errors are rethrown without the library's text: it quotes the reply.
ordered_json Parse(const std::string& text) {
    try {
        return ordered_json::parse(text);
    } catch (const nlohmann::json::exception&) {
        throw DecodeJSONException("the reply is not JSON");
    }
}

// `what` opens the exception text, so the message names the kind of reply and not its content.
ordered_json ParseObject(const std::string& text, const char* what) {
    ordered_json j = Parse(text);
    if (!j.is_object()) throw DecodeJSONException(std::string(what) + " is not an object");
    return j;
}

// A member read as a text: anything but a JSON string reads as null.
std::optional<std::string> TextOf(const ordered_json& obj, const char* key) {
    // Callers pass values they have not checked, such as a sign-in reply that is a bare number;
    // those read as having no member.
    if (!obj.is_object()) return std::nullopt;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// A missing text matches nothing, not even another missing one. With `nonEmpty`, two empty texts
// do not match either, so two profiles with empty ids are not taken for the same child.
bool SameText(const std::optional<std::string>& a, const std::optional<std::string>& b, bool nonEmpty) {
    if (!a || !b) return false;
    if (nonEmpty && a->empty()) return false;
    return *a == *b;
}

}  // namespace

bool DecodeJSON::DecodeJSON_requestEnter(const OptStr& error, const OptStr& text, const OptStr& json,
                                         std::string* failure) {
    std::optional<std::string> email;
    // The e-mail comes from the body that was sent, not from the reply. A body that cannot be
    // parsed leaves it null and does not fail the sign-in.
    if (json) {
        try {
            auto sent = ordered_json::parse(*json);
            if (sent.is_object() && sent.contains("user")) email = TextOf(sent["user"], "email");
        } catch (const nlohmann::json::exception&) {
        }
    }
    if (error) {
        Log::Info("ScriptDecodeJSON => Enter : Error " + *error);
        if (failure) *failure = *error;
        return false;
    }
    std::optional<std::string> token;
    if (text) {
        // Unlike in the other readers, a reply that is not JSON does not throw here: the token
        // stays null and the no-token failure below reports it.
        try {
            token = TextOf(ordered_json::parse(*text), "token");
        } catch (const nlohmann::json::exception&) {
        }
    }
    if (!token || token->empty()) {
        // Without a token nothing could ever be fetched: the sign-in failed.
        Log::Warning("ScriptDecodeJSON => Enter : the reply has no token");
        if (failure) *failure = ENTER_NO_TOKEN;
        return false;
    }
    AccountManager::Shared().InitializeAccount(email, token);
    return true;
}

bool DecodeJSON::DecodeJSON_requestFetch(const OptStr& error, const OptStr& text) {
    if (error) {
        Log::Info("ScriptDecodeJSON => Fetch : Error " + *error);
        return false;
    }
    // No error and no text counts as success with nothing to apply.
    if (!text) return true;
    ordered_json ret = ParseObject(*text, "the fetch reply");
    return DecodeJSON_requestFetch(std::nullopt, &ret);
}

KidDataPtr DecodeJSON::KidFromReply(const ordered_json& child) {
    if (!child.is_object()) throw DecodeJSONException("a child of \"kids\" is not an object");
    auto kid = std::make_shared<KidData>();
    kid->firstname = TextOf(child, "firstName");
    kid->id = TextOf(child, "id");
    kid->gender = TextOf(child, "gender");
    kid->pictureUrl = TextOf(child, "picture");
    // The file name is derived from the picture's address, so the same address gives the same name
    // each time.
    if (kid->pictureUrl && !kid->pictureUrl->empty()) kid->pictureName = MD5Hasher::Hash(*kid->pictureUrl) + ".png";
    // A child may lack a state, but one that is present must be readable: a null or a number
    // throws just as broken XML does.
    if (child.contains("state")) {
        auto xml = TextOf(child, "state");
        std::shared_ptr<KidState> state = xml ? FileManager::DeserializeDataFromString<KidState>(*xml) : nullptr;
        if (!state) throw DecodeJSONException("a child's \"state\" is not KidState XML");
        kid->state = state;
    }
    return kid;
}

// Example: the list holds two children with the same first name, ids 3 and 7. A current child with
// id 7 gets the second one from the first loop; a current child without an id gets the first one
// from the second loop.
KidDataPtr DecodeJSON::FindCurrentKid(const KidDataPtr& current, const std::vector<KidDataPtr>& list) {
    if (!current) return nullptr;
    // The id is looked for in the whole list first: a namesake listed earlier
    // must not take the progress of the child whose own id is there.
    for (const auto& k : list)
        if (SameText(k->id, current->id, true)) return k;
    for (const auto& k : list)
        if (SameText(k->firstname, current->firstname, false)) return k;
    return nullptr;
}

bool DecodeJSON::DecodeJSON_requestFetch(const OptStr& error, const ordered_json* ret) {
    if (error) {
        Log::Info("ScriptDecodeJSON => Fetch : Error " + *error);
        return false;
    }
    if (!ret) return true;
    if (!ret->is_object()) throw DecodeJSONException("the fetch reply is not an object");
    std::optional<std::string> email;
    if (auto user = ret->find("user"); user != ret->end()) {
        if (!user->is_object()) throw DecodeJSONException("\"user\" is not an object");
        email = TextOf(*user, "email");
    }
    auto kids = ret->find("kids");
    // Without "kids" the reply changes nothing, not even the e-mail. An empty array goes on and
    // can hand an empty list to the account.
    if (kids == ret->end()) return true;
    if (!kids->is_array()) throw DecodeJSONException("\"kids\" is not an array");
    std::vector<KidDataPtr> list;
    // All children are converted before the lock is taken, so one bad child throws before the
    // account is touched.
    for (const auto& child : *kids) list.push_back(KidFromReply(child));

    // Read, choose and update are one change of the account.
    std::lock_guard lock(AccountManager::Mutex());
    AccountManager& account = AccountManager::Shared();
    auto user = account.User();
    // While a guest is the current child, the whole reply is left unapplied, e-mail and list
    // included, yet it still counts as success.
    if (user && user->CurrentKidIsGuest()) return true;
    KidDataPtr current = account.CurrentKid();
    KidDataPtr chosen;
    if (current) {
        chosen = FindCurrentKid(current, list);
        if (!chosen) {
            if (!list.empty()) {
                Log::Info("KID CURRENT NOT FOUND => SET DEFAULT KID");
                chosen = list.front();
            } else {
                // The reply lists no children, so the selected child stays selected although it is
                // not in the new list.
                chosen = current;
            }
        }
    } else if (!list.empty()) {
        chosen = list.front();
    }
    // `chosen` holds its own pointer, so moving the list away does not affect it. It is null only
    // when there was no current child and the list is empty.
    account.UpdateUserData(email, std::move(list), chosen);
    return true;
}

bool DecodeJSON::DecodeJSON_requestChain(const OptStr& error, const OptStr& text) {
    // A missing text is a failure here, whereas the fetch reader takes it as success.
    if (error || !text) return false;
    ordered_json reply = ParseObject(*text, "the batch reply");
    auto results = reply.find("results");
    if (results == reply.end()) return true;
    if (!results->is_array()) {
        Log::Info("DecodeJSON_requestChain :: null ret[\"results\"]");
        return true;
    }
    for (const auto& result : *results) {
        if (!result.is_object()) throw DecodeJSONException("a batch result is not an object");
        auto body = result.find("body");
        // Results without such a body are passed over. When several bodies qualify, they are
        // applied in order, so a later one works on the account the earlier one left.
        if (body != result.end() && body->is_object() && body->contains("user") && body->contains("kids"))
            DecodeJSON_requestFetch(std::nullopt, &*body);
    }
    return true;
}

bool DecodeJSON::DecodeJSON_requestSpot(const OptStr& error, const OptStr& text) {
    if (error || !text) return false;
    ordered_json reply = ParseObject(*text, "the promotion reply");
    auto game = reply.find("game");
    if (game == reply.end()) return false;
    // A missing or non-text image becomes an empty text, which still replaces the stored address.
    // Only a reply without "game" leaves that address alone.
    std::string image = TextOf(*game, "image").value_or("");
    std::lock_guard lock(AccountManager::Mutex());
    AccountManager::Shared().imageSpotUrl = image;
    return true;
}

bool DecodeJSON::DecodeJSON_requestGetRecordedSound(const OptStr& error, const OptStr& text) {
    if (error) {
        Log::Info("ScriptDecodeJSON => GetRecordedSound : Error " + *error);
        return false;
    }
    if (!text) return true;
    ordered_json reply = Parse(*text);
    // Null and an empty object both mean there are no recordings; the folder is not created for
    // them.
    if (reply.is_null() || (reply.is_object() && reply.empty())) return true;
    if (!reply.is_object()) throw DecodeJSONException("the recorded-sound reply is not an object");
    // Every recording is decoded before the first file is written: a bad one changes nothing.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [word, value] : reply.items()) {
        std::optional<std::string> bytes = value.is_string() ? Base64::Decode(value.get<std::string>()) : std::nullopt;
        // This check stands before the test of the word, so bad content under an empty word still
        // rejects the whole reply.
        if (!bytes) throw DecodeJSONException("a recorded sound is not Base64");
        if (word.empty()) {
            Log::Warning("ScriptDecodeJSON => GetRecordedSound : a recording without a word is skipped");
            continue;
        }
        // The name only ever becomes a file inside the recordings folder.
        files.emplace_back(ConstantPath::getParentsSoundPath(word, "mp3"), std::move(*bytes));
    }
    vl::Files::CreateDirectory(ConstantPath::PATH_PARENTS_SOUNDS());
    // A failed write is logged and the remaining files are still written; the result stays true.
    for (const auto& [path, bytes] : files)
        if (!FileManager::WriteFileAtomic(path, bytes))
            Log::Warning("ScriptDecodeJSON => GetRecordedSound : a recording could not be written");
    return true;
}
