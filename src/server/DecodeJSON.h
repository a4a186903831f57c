#pragma once
// Reads the game server's JSON replies and applies them to the account and
// to the recorded-sound files. Each reader returns whether the reply
// succeeded. A reply of the wrong shape (an object or array where it must
// be, a "state" that is not KidState XML, a recording that is not Base64)
// throws DecodeJSONException and applies nothing of itself; the batch reader
// keeps the bodies it applied before. Exception texts never quote the reply.
//
// Threads: the sign-in reader runs on the main thread, the others on a
// request worker; every change of the account holds AccountManager::Mutex().
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "learner/KidData.h"

class DecodeJSONException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DecodeJSON {
public:
    using OptStr = std::optional<std::string>;
    using ordered_json = nlohmann::ordered_json;

    // The failure text of a sign-in reply without a usable token.
    static constexpr const char* ENTER_NO_TOKEN = "noToken";

    // `json`: the body that was sent (its "user"/"email" names the account).
    // A reply whose "token" is not a non-empty text fails with ENTER_NO_TOKEN in
    // `failure` and leaves the account as it was.
    static bool DecodeJSON_requestEnter(const OptStr& error, const OptStr& text, const OptStr& json,
                                        std::string* failure = nullptr);
    static bool DecodeJSON_requestFetch(const OptStr& error, const OptStr& text);
    static bool DecodeJSON_requestFetch(const OptStr& error, const ordered_json* ret);
    static bool DecodeJSON_requestChain(const OptStr& error, const OptStr& text);
    static bool DecodeJSON_requestSpot(const OptStr& error, const OptStr& text);
    static bool DecodeJSON_requestGetRecordedSound(const OptStr& error, const OptStr& text);

    // One child of a "kids" array, as a new profile with no pending change.
    static KidDataPtr KidFromReply(const ordered_json& child);
    // The child of `list` that is `current`: its id anywhere in the list first,
    // else the first with its first name; null when none matches.
    static KidDataPtr FindCurrentKid(const KidDataPtr& current, const std::vector<KidDataPtr>& list);
};
