/*
 * Compares the request bodies and query strings built by EncodeJSON with exact texts, so the order
 * of members and the choice between null and absent count as much as the values. Some builders
 * receive the token as an argument, while the queries, the sound upload and the child entries take
 * it from the shared AccountManager, which the fixture signs in with "tok". Child entries are
 * chosen from the flags and the id of a KidData. The time test changes the time zone of the whole
 * process and restores it through a scope object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>

#include "learner/AccountManager.h"
#include "platform/device/Files.h"
#include "platform/scene/Resources.h"
#include "server/EncodeJSON.h"
#include "services/Base64.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "server/ServerFixture.h"
#include "support/EngineFixture.h"

using ordered_json = nlohmann::ordered_json;

namespace {

class EncodeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartFreshTestAccount();
        SignIn("tok");
    }
    // Also called in the middle of a test to swap the token; nullopt stands for an account without
    // one.
    static void SignIn(const std::optional<std::string>& token) {
        AccountManager::Shared().InitializeAccount(std::string("parent@example.com"), token);
    }
    // The state as a quoted and escaped JSON string, ready to be joined into an expected body.
    static std::string StateText(const KidState& s) { return ordered_json(*FileManager::SerializeDataToString(s)).dump(); }
};

// Sets TZ for one scope (POSIX: "XXX-1" is one hour ahead of UTC).
class ScopedTZ {
public:
    explicit ScopedTZ(const char* tz) {
        // The value is copied before setenv runs, because the pointer from getenv may no longer be
        // valid afterwards.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // localtime_r is not required to look at TZ again by itself, so the new zone has to be
        // loaded here.
        tzset();
    }
    // A variable that was unset is removed again rather than set to an empty text, since the two
    // can mean different zones.
    ~ScopedTZ() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(EncodeTest, EndLevelEventMembersInOrder) {
    // Varies just the three optional arguments; the rest stay fixed so that one head serves all
    // the expected texts.
    auto body = [](std::optional<std::string> kid, std::optional<std::string> label, std::optional<std::string> extra) {
        return EncodeJSON::CreateParam_RequestEventsEndGame(std::string("tok"), kid, std::string("papa"), std::string("S"),
                                                           std::string("E"), std::string("1"), 2, true, false, 3, 1,
                                                           label, extra);
    };
    const std::string head =
        R"({"token":"tok","event":{"type":"endLevel","data":{"kidId":"k1","word":"papa","start":"S","end":"E",)"
        R"("exercice":"1","level":2,"success":true,"abort":false,"tryCount":3,"clueCount":1)";
    // The head stops inside "data", so the three braces close data, event and the body. A null
    // label is left out, while an empty one is written as "".
    EXPECT_EQ(body(std::string("k1"), std::nullopt, std::nullopt), head + "}}}");
    EXPECT_EQ(body(std::string("k1"), std::string(""), std::nullopt), head + R"(,"label":""}}})");
    EXPECT_EQ(body(std::string("k1"), std::string("lbl"), std::string("x")), head + R"(,"label":"lbl","extra":"x"}}})");
    // The child's id behaves differently from label and extra: when null it is still written, as
    // null.
    EXPECT_EQ(body(std::nullopt, std::nullopt, std::nullopt).find(R"("kidId":null,"word")") != std::string::npos, true)
        << "a child the server does not know yet";
}

TEST_F(EncodeTest, PurchaseFeedbackGuideSignInAndForgottenPassword) {
    auto purchase = ordered_json::parse(EncodeJSON::CreateParam_RequestEventsPurchase(
        std::string("tok"), std::string("k1"), std::string("word"), std::string("store"), std::string("chat")));
    // The time is that of the call, so it is checked by its shape and then replaced with a fixed
    // word. The ordered parser keeps the members in place, which lets the whole text be compared.
    std::string at = purchase["event"]["data"]["at"];
    EXPECT_TRUE(std::regex_match(at, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d:00)"))) << at;
    purchase["event"]["data"]["at"] = "AT";
    EXPECT_EQ(purchase.dump(),
              R"({"token":"tok","event":{"type":"purchase","data":{"kidId":"k1","at":"AT","kind":"word","from":"store","label":"chat"}}})");

    EXPECT_EQ(EncodeJSON::CreateParam_FeedBackJSON(std::string("tok"), std::string("p@e.fr"), std::string("0600"),
                                                   std::string("Bravo"), std::string("ctx")),
              R"({"token":"tok","ticket":{"email":"p@e.fr","phone":"0600","message":"Bravo","context":"ctx"}})");
    // A null token or phone is left out of the feedback body. The next request writes its null
    // token as null instead, so the two builders cannot share one rule.
    EXPECT_EQ(EncodeJSON::CreateParam_FeedBackJSON(std::nullopt, std::string("p@e.fr"), std::nullopt, std::string("Bravo"),
                                                   std::string("ctx")),
              R"({"ticket":{"email":"p@e.fr","message":"Bravo","context":"ctx"}})");

    EXPECT_EQ(EncodeJSON::CreateParam_RequestVelloramArSend(std::nullopt, std::string("Lina"), std::string("fr")),
              R"({"token":null,"kid":"Lina","language":"fr"})");

    // The locale is not an argument: the builder reads it from the AccountManager, and so does the
    // expected text.
    EXPECT_EQ(EncodeJSON::CreateParam_RequestEnter("0123456789abcdef0123456789abcdef", std::string("p@e.fr"),
                                                   std::string("secret"), "dev-id", "android", "Linux 6", "PC"),
              R"({"apiKey":"0123456789abcdef0123456789abcdef","user":{"email":"p@e.fr","password":"secret","locale":")" +
                  AccountManager::Language() +
                  R"("},"device":{"vendorId":"dev-id","platform":"android","version":"Linux 6","product":"PC"}})");

    EXPECT_EQ(EncodeJSON::CreateParam_RequestForgotPassword(std::string("p@e.fr")), R"({"user":{"email":"p@e.fr"}})");
    // Caught by hand because the message is checked as well as the type.
    try {
        (void)EncodeJSON::CreateParam_RequestForgotPassword(std::nullopt);
        ADD_FAILURE() << "a null e-mail is refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "User email field is null");
    }
}

TEST_F(EncodeTest, QueriesCarryTheTokenAndEscapeEveryWord) {
    EXPECT_EQ(EncodeJSON::CreateParam_RequestFetch(), "?token=tok");
    const std::vector<std::string> words{"papa", "mot espace", "x&token=evil", "\xC3\xA9", "a,b#c?"};
    // Each word is escaped on its own and then joined with plain commas. The comma inside "a,b#c?"
    // becomes %2C, so the list can still be split into the five original words.
    const std::string names = "papa,mot%20espace,x%26token%3Devil,%C3%A9,a%2Cb%23c%3F";
    EXPECT_EQ(EncodeJSON::CreateParam_RequestGetRecordedSound(words), "?token=tok&names=" + names);

    SignIn(std::nullopt);
    // Without a token the parameter stays in the query with an empty value.
    EXPECT_EQ(EncodeJSON::CreateParam_RequestFetch(), "?token=");
    EXPECT_EQ(EncodeJSON::CreateParam_RequestGetRecordedSound({"papa"}), "?token=&names=papa");
    SignIn(std::string("a b&c"));
    EXPECT_EQ(EncodeJSON::CreateParam_RequestFetch(), "?token=a%20b%26c") << "a token cannot change the query";
}

TEST_F(EncodeTest, RecordedSoundUploadCarriesTheWholeFile) {
    const std::string word = "\xC3\xA9" "cole";
    EXPECT_FALSE(EncodeJSON::CreateParam_RequestPostRecordedSound(word)) << "no recording: nothing to send";

    // The length is given because the text contains zero bytes, at which the plain constructor
    // would stop after "RIFF". The zeros also check that the upload does not cut the file short.
    std::string wav("RIFF\0\0\0\0WAVEfmt \x10\0\0\0", 20);
    std::filesystem::create_directories(ConstantPath::PATH_PARENTS_SOUNDS());
    ASSERT_TRUE(vl::Files::WriteBytes(ConstantPath::getParentsSoundPath(word, "wav"), wav));
    auto body = EncodeJSON::CreateParam_RequestPostRecordedSound(word);
    ASSERT_TRUE(body);
    // The word goes into the JSON as plain UTF-8, unlike in the query strings, where it is
    // percent-escaped.
    EXPECT_EQ(*body, R"({"token":"tok","name":")" + word + R"(","content":")" + Base64::Encode(wav) + R"("})");
}

TEST_F(EncodeTest, ChildEntriesForEachPendingChange) {
    // Each child has a gender, picture and state, so a member missing from an expected entry is
    // due to its flags and not to missing data.
    auto kid = [](const char* name, const char* id, KidFlagUpdate flag, KidFlagSend send = KidFlagSend::STATE_NONE) {
        auto k = std::make_shared<KidData>();
        k->firstname = name;
        if (id) k->id = id;
        k->gender = "f";
        k->pictureData = "PNG64";
        k->state->rewardGold = 4;
        k->SetFlagUpdate(flag);
        k->flagSend = send;
        return k;
    };
    // Every child below has the same state with 4 gold, so one text fits all the entries.
    const std::string state = StateText(*kid("x", nullptr, KidFlagUpdate::STATE_NONE)->state);
    const std::string create = R"({"method":"POST","resource":"/kids","body":{"token":"tok","kid":{"firstName":"Lina",)"
                               R"("pictureData":"PNG64","gender":"f","at":"","state":)" + state + "}}}";
    struct Case {
        const char* name;
        KidDataPtr kid;
        std::string entry;  // "" for none
    };
    // The flag and the id decide together. An update with id 42 is a PUT to /kids/42, but with a
    // null or empty id the server has nothing to update and the same POST as for a creation is
    // expected. A removal without an id gives no entry. A child marked as sent gives none either,
    // even with a pending update.
    const Case cases[] = {
        {"creation: picture before gender", kid("Lina", nullptr, KidFlagUpdate::STATE_CREATE), create},
        {"update: gender before picture, no picture",
         kid("Lina", "42", KidFlagUpdate::STATE_UPDATE),
         R"({"method":"PUT","resource":"/kids/42","body":{"token":"tok","kid":{"firstName":"Lina","gender":"f","state":)" +
             state + "}}}"},
        {"update with avatar",
         kid("Lina", "42", KidFlagUpdate::STATE_UPDATE_WITH_AVATAR),
         R"({"method":"PUT","resource":"/kids/42","body":{"token":"tok","kid":{"firstName":"Lina","gender":"f",)"
         R"("pictureData":"PNG64","state":)" + state + "}}}"},
        {"removal: inactive, never a picture",
         kid("Lina", "42", KidFlagUpdate::STATE_DELETE),
         R"({"method":"PUT","resource":"/kids/42","body":{"token":"tok","kid":{"firstName":"Lina","gender":"f",)"
         R"("active":false,"state":)" + state + "}}}"},
        {"removal of a child the server never had", kid("Lina", nullptr, KidFlagUpdate::STATE_DELETE), ""},
        {"removal of a child with an empty id", kid("Lina", "", KidFlagUpdate::STATE_DELETE), ""},
        {"update of a child the server never had: created", kid("Lina", nullptr, KidFlagUpdate::STATE_UPDATE), create},
        {"avatar of a child the server never had: created",
         kid("Lina", "", KidFlagUpdate::STATE_UPDATE_WITH_AVATAR), create},
        {"no change", kid("Lina", "42", KidFlagUpdate::STATE_NONE), ""},
        {"already sent", kid("Lina", "42", KidFlagUpdate::STATE_UPDATE, KidFlagSend::STATE_SEND), ""},
    };
    for (const auto& c : cases) {
        auto entry = EncodeJSON::KidEntry(*c.kid);
        EXPECT_EQ(entry ? entry->dump() : std::string(), c.entry) << c.name;
    }

    // With no picture, no state and an empty gender, those members are left out, while "at" stays
    // as an empty text.
    auto bare = std::make_shared<KidData>();
    bare->firstname = "Tom";
    bare->gender = "";
    EXPECT_EQ(EncodeJSON::CreateParam_RequestCreateKid(bare->firstname, std::nullopt, nullptr, bare->gender).dump(),
              R"({"token":"tok","kid":{"firstName":"Tom","at":""}})");
    // The middle child is the removal without an id. It leaves no gap: the creation and the update
    // follow each other in list order.
    std::vector<KidDataPtr> list{cases[0].kid, cases[4].kid, cases[1].kid};
    auto entries = EncodeJSON::KidEntries(list);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["method"], "POST");
    EXPECT_EQ(entries[1]["resource"], "/kids/42");
}

TEST(UtcTimeTest, LocalTimeFollowedByItsOffset) {
    struct Case {
        const char* tz;
        const char* suffix;
    };
    const Case zones[] = {{"CET-1", "+01:00:00"}, {"EST5", "-05:00:00"}, {"IST-5:30", "+05:30:00"}, {"UTC0", "+00:00:00"}};
    for (const auto& z : zones) {
        ScopedTZ tz(z.tz);
        std::string text = EncodeJSON::UtcTime();
        // 19 characters of date and time plus 9 of offset, such as "+01:00:00", which includes
        // seconds.
        ASSERT_EQ(text.size(), 28u) << text;
        EXPECT_EQ(text.substr(19), z.suffix) << z.tz;

        // The local date is written, not the UTC one: 22:00 UTC on New Year's Eve.
        std::time_t instant = 1798754400;  // 2026-12-31T22:00:00Z
        std::tm local{};
        localtime_r(&instant, &local);
        // tm counts years from 1900 and months from 0, and gives the offset in seconds where
        // minutes are wanted: for IST-5:30, 19800 / 60 = 330.
        DateTime at = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                          local.tm_min, local.tm_sec, static_cast<int>(local.tm_gmtoff / 60));
        // The same instant in four zones. With 5:30 added, 22:00 becomes 03:30 on the next day, so
        // day, month and year all change.
        const std::map<std::string, std::string> expected{{"CET-1", "2026-12-31T23:00:00+01:00:00"},
                                                          {"EST5", "2026-12-31T17:00:00-05:00:00"},
                                                          {"IST-5:30", "2027-01-01T03:30:00+05:30:00"},
                                                          {"UTC0", "2026-12-31T22:00:00+00:00:00"}};
        EXPECT_EQ(EncodeJSON::UtcTimeText(at), expected.at(z.tz));
    }
}
