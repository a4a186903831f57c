#pragma once
// The bodies of every request to the game server, the query texts of the
// GET requests that carry the token, the child entries of the batch request
// and the time text of events. Member order is part of the server's
// contract (ordered_json keeps it). Bodies hold the token, passwords or the
// API key: never log them.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "learner/KidData.h"
#include "server/Task.h"
#include "services/DateTime.h"

class EncodeJSON {
public:
    using OptStr = std::optional<std::string>;
    using ordered_json = nlohmann::ordered_json;

    // Local time and its offset: "2026-12-26T10:00:00+01:00:00".
    static std::string UtcTime();
    static std::string UtcTimeText(const DateTime& local);

    static std::string CreateParam_RequestEnter(const std::string& apiKey, const OptStr& emailUser, const OptStr& passwordUser,
                                                const std::string& vendorId, const std::string& platform,
                                                const std::string& version, const std::string& product);
    // Throws std::invalid_argument("User email field is null") without an e-mail.
    static std::string CreateParam_RequestForgotPassword(const OptStr& email);
    // "?token=" and the token (URL-escaped); "?token=" when signed out.
    static std::string CreateParam_RequestFetch();
    static std::string CreateParam_RequestEventsEndGame(const OptStr& token, const OptStr& kidId, const OptStr& word,
                                                        const OptStr& startTime, const OptStr& endTime,
                                                        const OptStr& exercice, int level, bool success, bool abort,
                                                        int tryCount, int clueCount, const OptStr& label,
                                                        const OptStr& extra);
    static std::string CreateParam_RequestEventsPurchase(const OptStr& token, const OptStr& kidId, const OptStr& kind,
                                                         const OptStr& purchaseFrom, const OptStr& label);
    static std::string CreateParam_FeedBackJSON(const OptStr& token, const OptStr& email, const OptStr& phone,
                                                const OptStr& message, const OptStr& context);
    static std::string CreateParam_RequestVelloramArSend(const OptStr& token, const OptStr& kidName,
                                                         const OptStr& language);
    // "?token=<token>&names=" and the words, each URL-escaped as UTF-8, joined with ",".
    static std::string CreateParam_RequestGetRecordedSound(const std::vector<std::string>& words);
    // Null when the word's recording cannot be read: nothing is to be sent.
    static std::optional<std::string> CreateParam_RequestPostRecordedSound(const std::string& word);

    // The two child bodies order "gender" and "pictureData" differently, as the server expects.
    static ordered_json CreateParam_RequestCreateKid(const OptStr& firstName, const OptStr& pictureData,
                                                     const std::shared_ptr<KidState>& state, const OptStr& gender);
    static ordered_json CreateParam_RequestUpdateKid(const OptStr& firstName, const OptStr& pictureData, bool isDelete,
                                                     const std::shared_ptr<KidState>& state, const OptStr& gender);
    // The batch entry ("method", "resource", "body") of a child with a change to send, or null.
    static std::optional<ordered_json> KidEntry(const KidData& kid);
    // The entries of every child of the list, in list order.
    static ordered_json KidEntries(const std::vector<KidDataPtr>& kids);

    // What one batch body carries, kept to apply its reply without losing what
    // changed after it was built.
    struct ChainContent {
        // Null when there is nothing to send.
        std::optional<std::string> body;
        // The oldest tasks of each request file that the body replays.
        size_t cachedCarried = 0;
        size_t nonLoggedCarried = 0;
        // A child the server does not know yet is created by this batch.
        bool carriesCreate = false;
        struct KidMark {
            KidDataPtr kid;
            std::string fingerprint;
        };
        // Every child of the account as it was when the body was built.
        std::vector<KidMark> kids;
        // Whether `kid` is unchanged since then.
        bool Unchanged(const KidDataPtr& kid) const;
        bool CarriedCreate(const KidDataPtr& kid) const;
    };
    // The batch body: the child entries, the failed events, then what `type` adds.
    // A ChainOnly batch that creates a child also fetches, so the child gets its id.
    static ChainContent BuildRequestChain(RequestChainType type);
    static std::optional<std::string> CreateParam_RequestChain(RequestChainType type) { return BuildRequestChain(type).body; }
    // The child's flags and its batch entry, as one text: any change to send changes it.
    static std::string KidFingerprint(const KidData& kid);

    // The JSON text of a body (invalid UTF-8 in a text becomes U+FFFD rather than failing).
    static std::string Dump(const ordered_json& body);
    static ordered_json Text(const OptStr& value) { return value ? ordered_json(*value) : ordered_json(nullptr); }
};
