/*
 * Feeds hand-written server replies to the static readers of DecodeJSON and checks what they leave
 * in the shared AccountManager, in the save file and in the folder of the parents' recordings. A
 * reader takes an optional error text, then an optional reply body, and answers with true, false
 * or a DecodeJSONException. Several tests put a known account in place with TwoKids, keep the
 * bytes of the save file, run a reader and then compare memory and disk with the earlier state.
 * The account is a singleton that outlives a test, so the fixture has to replace it before each
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <regex>
#include <thread>

#include "learner/AccountManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Files.h"
#include "platform/scene/Resources.h"
#include "server/DecodeJSON.h"
#include "services/Base64.h"
#include "services/ConstantPath.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"
#include "services/MD5Hasher.h"
#include "server/ServerFixture.h"
#include "support/EngineFixture.h"
#include "support/FakeGameServer.h"

using vl::Log;
using Bodies = FakeGameServer::Bodies;

namespace {

class DecodeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartFreshTestAccount();
        AccountManager::Shared().InitializeAccount(std::string("old@example.com"), std::string("tok"));
    }
    // The account's children Lina (id 1) and Tom (id 2), Tom current.
    void TwoKids() {
        auto& account = AccountManager::Shared();
        account.UpdateUserData(account.EmailAccount(), std::vector<KidDataPtr>{Kid("Lina", "1"), Kid("Tom", "2")}, nullptr);
        // Tom is taken from the account's own list instead of being built a second time, so that
        // the current child is an entry of that list.
        account.SetCurrentKid(account.ListKids(true)->at(1));
    }
    static KidDataPtr Kid(const char* name, const char* id) {
        auto k = std::make_shared<KidData>();
        k->firstname = name;
        // A null id leaves the member unset; assigning the null pointer would try to build a
        // string from it.
        if (id) k->id = id;
        return k;
    }
    // Raw bytes are compared rather than parsed data, so a change in any saved member shows up. A
    // rewrite that gives identical bytes counts as unchanged.
    static std::string SaveBytes() {
        std::string bytes;
        vl::Files::ReadBytes(ConstantPath::PATH_USER_DATA(), bytes);
        return bytes;
    }
    // The serialized state is itself a string, and dump() turns it into a quoted and escaped JSON
    // string. The result can therefore be pasted straight after "state": without adding quotes.
    static std::string StateXml(int gold) {
        KidState s;
        s.rewardGold = gold;
        return nlohmann::json(*FileManager::SerializeDataToString(s)).dump();
    }
    // Gives nullopt both when there is no current child and when the current child has no id.
    static std::optional<std::string> CurrentId() {
        auto c = AccountManager::Shared().CurrentKid();
        return c ? c->id : std::nullopt;
    }
};

}  // namespace

TEST_F(DecodeTest, SignInStartsAFreshAccountOnlyWithAToken) {
    TwoKids();
    // The reader receives the request that was sent along with the reply. The e-mail expected in
    // the saved account further down is the one written here.
    const std::string sent = R"({"apiKey":"k","user":{"email":"new@example.com","password":"pw1234"}})";
    const std::string before = SaveBytes();

    EXPECT_FALSE(DecodeJSON::DecodeJSON_requestEnter(std::string("500 Internal Server Error"), std::nullopt, sent));
    EXPECT_EQ(SaveBytes(), before) << "an error leaves the account untouched";
    std::string failure;
    // An empty token counts as no token. The last argument, left out in the other calls, receives
    // the reason for the failure.
    EXPECT_FALSE(DecodeJSON::DecodeJSON_requestEnter(std::nullopt, std::string(R"({"token":""})"), sent, &failure));
    EXPECT_EQ(failure, DecodeJSON::ENTER_NO_TOKEN);
    EXPECT_EQ(SaveBytes(), before) << "no token: the sign-in failed and nothing changed";

    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestEnter(std::nullopt, Bodies::Token("tok-9"), sent));
    // The account is read back from disk, which shows that the sign-in was saved and not merely
    // applied in memory. The empty list of children shows that Lina and Tom did not carry over
    // from the previous account.
    auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->token, std::optional<std::string>("tok-9"));
    EXPECT_EQ(saved->email, std::optional<std::string>("new@example.com"));
    ASSERT_TRUE(saved->kids);
    EXPECT_TRUE(saved->kids->empty()) << "a fresh account";
}

TEST_F(DecodeTest, FetchChoosesTheCurrentChild) {
    struct Case {
        const char* name;
        std::string kids;
        std::optional<std::string> currentId;
        size_t count;
        bool notFoundLine;
    };
    // Each case starts with Tom, id 2, as the current child. The id is tried first, then the first
    // name, then the first entry. In the first case id 9 is listed first and is named Tom, yet
    // Thomas wins because he has id 2. In the second nobody has id 2, so Tom with id 7 is chosen
    // over the first entry, 8.
    const Case cases[] = {
        {"own id wins over a namesake listed first", R"([{"id":"9","firstName":"Tom"},{"id":"2","firstName":"Thomas"}])",
         "2", 2, false},
        {"first name when no child has the id", R"([{"id":"8","firstName":"Lina"},{"id":"7","firstName":"Tom"}])", "7", 2,
         false},
        {"no match: the first child", R"([{"id":"5","firstName":"Zoe"},{"id":"6","firstName":"Max"}])", "5", 2, true},
        {"names compare exactly", R"([{"id":"5","firstName":"tom"},{"firstName":"Tom "}])", "5", 2, true},
        {"empty list keeps the current child", "[]", "2", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case replaced the list, so both children are put back before each fetch.
        TwoKids();
        // Log::Contains searches the history. Without clearing it, the line logged by the "no
        // match" cases would still be found in the empty-list case, which expects it to be absent.
        Log::ClearHistory();
        EXPECT_TRUE(DecodeJSON::DecodeJSON_requestFetch(std::nullopt, Bodies::Fetch("new@example.com", c.kids)));
        EXPECT_EQ(CurrentId(), c.currentId);
        EXPECT_EQ(AccountManager::Shared().ListKids(true)->size(), c.count);
        EXPECT_EQ(AccountManager::Shared().EmailAccount(), std::optional<std::string>("new@example.com"));
        EXPECT_EQ(Log::Contains("KID CURRENT NOT FOUND => SET DEFAULT KID"), c.notFoundLine);
        auto saved = FileManager::DeserializeData<UserData>(ConstantPath::PATH_USER_DATA());
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->kids->size(), c.count) << "saved at once";
    }
}

TEST_F(DecodeTest, FetchRepliesThatChangeLittleOrNothing) {
    TwoKids();
    std::string before = SaveBytes();
    // The address in "user" is not applied either: a reply without "kids" is ignored as a whole,
    // though it still counts as a success.
    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestFetch(std::nullopt, std::string(R"({"user":{"email":"x@example.com"}})")));
    EXPECT_EQ(SaveBytes(), before) << "no \"kids\": nothing changes";
    // A missing body without an error is a success that changes nothing, while an error text gives
    // false even when a usable body comes with it.
    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestFetch(std::nullopt, std::nullopt));
    EXPECT_FALSE(DecodeJSON::DecodeJSON_requestFetch(std::string("timeOut"), Bodies::Fetch("x@example.com")));
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_TRUE(Log::Contains("ScriptDecodeJSON => Fetch : Error timeOut"));

    // The opposite of the first reply: "kids" without "user" is applied, and the stored e-mail is
    // lost in the process. Tom stays current because his id matches.
    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestFetch(std::nullopt, std::string(R"({"kids":[{"id":"2","firstName":"Tom"}]})")));
    EXPECT_FALSE(AccountManager::Shared().EmailAccount()) << "no \"user\": the e-mail becomes null";
    EXPECT_EQ(CurrentId(), std::optional<std::string>("2"));

    // While the guest plays nothing is touched, not even the save file.
    auto& account = AccountManager::Shared();
    account.SetCurrentKid(account.User()->guestKid);
    // The bytes are read again because the fetch above changed the account. The list now has one
    // child, as does the reply below, so this comparison is what shows that the reply was not
    // applied.
    before = SaveBytes();
    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestFetch(std::nullopt, Bodies::Fetch("y@example.com", R"([{"id":"5"}])")));
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_TRUE(account.User()->CurrentKidIsGuest());
    EXPECT_EQ(account.ListKids(true)->size(), 1u);
}

TEST_F(DecodeTest, MisshapenFetchRepliesThrowAndApplyNothing) {
    TwoKids();
    const std::string before = SaveBytes();
    // The address "x" is well formed in the first replies, so applying "user" before checking
    // "kids" would show in the save file. The second reply has a good child before the bad entry
    // for the same reason. A "state" that is null is refused, although a child with no "state"
    // member at all is accepted.
    const std::string replies[] = {
        R"({"user":{"email":"x"},"kids":{"firstName":"Tom"}})",
        R"({"user":{"email":"x"},"kids":[{"id":"1"},7]})",
        R"({"user":{"email":"x"},"kids":[{"id":"1","state":null}]})",
        R"({"user":{"email":"x"},"kids":[{"id":"1","state":42}]})",
        std::string(R"({"user":{"email":"x"},"kids":)") + Bodies::InvalidStateKids + "}",
        R"({"user":{"email":"x"},"kids":[{"id":"1","state":"not xml at all"}]})",
        R"({"user":[],"kids":[]})",
        Bodies::WrongTypes,
        Bodies::NotJson,
        "[1,2]",
    };
    for (const auto& reply : replies) {
        // One TwoKids call serves the whole loop, since a refused reply must leave the account as
        // it was for the next one.
        EXPECT_THROW(DecodeJSON::DecodeJSON_requestFetch(std::nullopt, reply), DecodeJSONException) << reply;
        EXPECT_EQ(SaveBytes(), before) << reply;
        EXPECT_EQ(CurrentId(), std::optional<std::string>("2"));
    }
}

TEST_F(DecodeTest, ChildrenReadFromTheReply) {
    const std::string url = "https://cdn.example/kids/7.png";
    TwoKids();
    // Tom has every member, with 9 gold so that his state cannot be mistaken for fresh progress,
    // which has 1. Ana has an empty picture address, a number as gender and no state.
    std::string kids = R"([{"id":"2","firstName":"Tom","gender":"m","picture":")" + url +
                       R"(","state":)" + StateXml(9) + R"(},{"id":"3","firstName":"Ana","picture":"","gender":1}])";
    ASSERT_TRUE(DecodeJSON::DecodeJSON_requestFetch(std::nullopt, Bodies::Fetch("p@example.com", kids)));
    auto list = *AccountManager::Shared().ListKids(true);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->gender, std::optional<std::string>("m"));
    EXPECT_EQ(list[0]->pictureUrl, std::optional<std::string>(url));
    ASSERT_TRUE(list[0]->pictureName);
    EXPECT_TRUE(std::regex_match(*list[0]->pictureName, std::regex("[0-9a-f]{32}\\.png")));
    // The local file name is derived from the address: the MD5 of the whole URL as 32 lowercase
    // hexadecimal digits, then the extension.
    EXPECT_EQ(*list[0]->pictureName, MD5Hasher::Hash(url) + ".png");
    EXPECT_EQ(list[0]->state->rewardGold, 9);
    // A child that has just come from the server has no change waiting to be sent back.
    EXPECT_EQ(list[0]->FlagUpdate(), KidFlagUpdate::STATE_NONE);
    EXPECT_FALSE(list[1]->pictureName) << "no address, no picture file";
    EXPECT_FALSE(list[1]->gender) << "a member of another type reads as null";
    EXPECT_EQ(list[1]->state->rewardGold, 1) << "without \"state\": fresh progress";
}

TEST_F(DecodeTest, ChainAppliesEachFetchBodyAndKeepsThoseBeforeAFailure) {
    TwoKids();
    EXPECT_FALSE(DecodeJSON::DecodeJSON_requestChain(std::string("timeOut"), Bodies::Chain()));
    // Unlike a fetch, a chain without a body is a failure. A body whose "results" is missing or
    // null is accepted and changes nothing.
    EXPECT_FALSE(DecodeJSON::DecodeJSON_requestChain(std::nullopt, std::nullopt));
    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestChain(std::nullopt, Bodies::Chain()));
    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestChain(std::nullopt, std::string("{}")));
    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestChain(std::nullopt, std::string(R"({"results":null})")));
    EXPECT_TRUE(Log::Contains("DecodeJSON_requestChain :: null ret[\"results\"]"));
    // The three entries have a body with "user" alone, no body, and a body that is a string. They
    // are passed over without an exception.
    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestChain(
        std::nullopt, Bodies::Chain(R"([{"body":{"user":{"email":"z"}}},{"status":200},{"body":"x"}])")));
    EXPECT_EQ(AccountManager::Shared().ListKids(true)->size(), 2u) << "bodies without both members are ignored";

    const std::string good = Bodies::Fetch("a@example.com", R"([{"id":"2","firstName":"Tom"},{"id":"4"},{"id":"5"}])");
    const std::string bad = Bodies::Fetch("b@example.com", R"([{"id":"2","state":null}])");
    // Bodies are applied one after another with no rollback. The good one brings three children,
    // then the null state in the second throws, so the account keeps three children and the first
    // address.
    EXPECT_THROW(DecodeJSON::DecodeJSON_requestChain(std::nullopt, Bodies::Chain("[{\"body\":" + good + "},{\"body\":" +
                                                                                 bad + "}]")),
                 DecodeJSONException);
    EXPECT_EQ(AccountManager::Shared().ListKids(true)->size(), 3u) << "the first body stays applied";
    EXPECT_EQ(AccountManager::Shared().EmailAccount(), std::optional<std::string>("a@example.com"));
    // The first entry has no "body" member and is passed over like the one with a status above.
    // The number 3 is not an object, and that throws.
    EXPECT_THROW(DecodeJSON::DecodeJSON_requestChain(std::nullopt, Bodies::Chain("[" + good + ",3]")),
                 DecodeJSONException);
}

TEST_F(DecodeTest, PromotionImage) {
    auto& account = AccountManager::Shared();
    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestSpot(std::nullopt, Bodies::Spot("https://cdn.example/spot.png")));
    EXPECT_EQ(account.imageSpotUrl, "https://cdn.example/spot.png");
    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestSpot(std::nullopt, std::string(R"({"game":{"title":"x"}})")));
    EXPECT_EQ(account.imageSpotUrl, "") << "no image";
    // A marker value, so that the failing calls below can be seen to leave the address alone. A
    // "game" without an image clears it, whereas a reply without "game" fails and keeps it.
    account.imageSpotUrl = "kept";
    EXPECT_FALSE(DecodeJSON::DecodeJSON_requestSpot(std::nullopt, std::string(R"({"other":1})")));
    EXPECT_FALSE(DecodeJSON::DecodeJSON_requestSpot(std::string("timeOut"), Bodies::Spot("x")));
    EXPECT_FALSE(DecodeJSON::DecodeJSON_requestSpot(std::nullopt, std::nullopt));
    EXPECT_EQ(account.imageSpotUrl, "kept");
}

TEST_F(DecodeTest, RecordedSoundsAreWrittenUnderTheirEscapedNamesInsideTheFolder) {
    std::string mp3;
    ASSERT_TRUE(vl::Files::ReadBytes(std::string(VELLORAM_TEST_FIXTURES) + "/assets/senses/tone.mp3", mp3));
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // the "c" of "cole" is one.
    const std::string accented = "\xC3\xA9" "cole";
    std::filesystem::create_directories(ConstantPath::PATH_PARENTS_SOUNDS());
    // An earlier recording under the same name, to check that a new one replaces it.
    ASSERT_TRUE(vl::Files::WriteBytes(ConstantPath::getParentsSoundPath("papa", "mp3"), "old"));
    const std::string saveBefore = SaveBytes();

    nlohmann::ordered_json reply;
    reply["papa"] = Base64::Encode("new papa");
    // This name and the next contain path parts. Used unescaped, they would lead out of the sound
    // folder, which is why the save file is compared as well.
    reply["../../DataFile"] = Base64::Encode("climber");
    reply[".."] = Base64::Encode("dots");
    reply[accented] = Base64::Encode(mp3);
    ASSERT_TRUE(DecodeJSON::DecodeJSON_requestGetRecordedSound(std::nullopt, reply.dump()));

    std::string bytes;
    ASSERT_TRUE(vl::Files::ReadBytes(ConstantPath::getParentsSoundPath("papa", "mp3"), bytes));
    EXPECT_EQ(bytes, "new papa") << "replaced";
    EXPECT_EQ(SaveBytes(), saveBefore);
    namespace fs = std::filesystem;
    const fs::path folder = fs::canonical(ConstantPath::PATH_PARENTS_SOUNDS());
    size_t files = 0;
    // The walk covers the whole data directory, not just the sound folder, so a recording written
    // elsewhere would be found. Canonical paths are compared so that links or ".." cannot hide a
    // difference.
    for (const auto& e : fs::recursive_directory_iterator(dataDir)) {
        if (!e.is_regular_file() || e.path().extension() != ".mp3") continue;
        ++files;
        EXPECT_EQ(fs::canonical(e.path()).parent_path(), folder) << e.path();
    }
    // One file for each member of the reply; "papa" was overwritten and adds no fifth.
    EXPECT_EQ(files, 4u);
    // Bytes outside the plain set are written as a dash and two hex digits, so C3 A9 becomes
    // "-C3-A9" and "cole" stays readable.
    EXPECT_TRUE(fs::exists(folder / "-C3-A9cole.mp3"));

    // The lookup is given the plain word, not the escaped file name.
    auto clip = ContentManager::Shared().Load<vl::AudioClip>(accented);
    ASSERT_NE(clip, nullptr) << "the asset lookup finds the parent's recording";
    auto* go = vl::GameObject::Create("Speaker");
    auto* source = go->AddComponent<vl::AudioSource>();
    source->clip = clip;
    source->Play();
    // The file decodes on the audio worker.
    for (int i = 0; i < 2500 && clip->loadState() == vl::AudioDataLoadState::Loading; ++i) {
        // At most 2500 waits of 2 ms, about five seconds, so a decoder that hangs fails the test
        // instead of blocking it. The engine is stepped on each turn so that frames keep running
        // meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine->Step();
    }
    ASSERT_TRUE(clip->ready());
    EXPECT_GT(clip->length(), 0.3f);
    EXPECT_TRUE(source->isPlaying());

    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestGetRecordedSound(std::nullopt, std::string("{}")));
    EXPECT_FALSE(DecodeJSON::DecodeJSON_requestGetRecordedSound(std::string("timeOut"), std::nullopt));
    EXPECT_TRUE(Log::Contains("ScriptDecodeJSON => GetRecordedSound : Error timeOut"));
}

TEST_F(DecodeTest, ARecordingThatIsNotBase64WritesNothing) {
    nlohmann::ordered_json reply;
    // "maman" is valid and, as ordered_json keeps insertion order, comes before the bad entry. Its
    // file must still be absent afterwards, so all entries have to be decoded before the first is
    // written.
    reply["maman"] = Base64::Encode("fine");
    reply["papa"] = "***not base64***";
    EXPECT_THROW(DecodeJSON::DecodeJSON_requestGetRecordedSound(std::nullopt, reply.dump()), DecodeJSONException);
    EXPECT_THROW(DecodeJSON::DecodeJSON_requestGetRecordedSound(std::nullopt, std::string(Bodies::BadBase64Sounds)),
                 DecodeJSONException);
    EXPECT_THROW(DecodeJSON::DecodeJSON_requestGetRecordedSound(std::nullopt, std::string(R"({"papa":12})")),
                 DecodeJSONException);
    EXPECT_FALSE(vl::Files::Exists(ConstantPath::getParentsSoundPath("maman", "mp3")));

    reply.erase("papa");
    // An empty name is skipped without failing the reply: the call returns true and "maman" is
    // written this time.
    reply[""] = Base64::Encode("nameless");
    EXPECT_TRUE(DecodeJSON::DecodeJSON_requestGetRecordedSound(std::nullopt, reply.dump()));
    EXPECT_TRUE(vl::Files::Exists(ConstantPath::getParentsSoundPath("maman", "mp3")));
    EXPECT_FALSE(vl::Files::Exists(ConstantPath::PATH_PARENTS_SOUNDS() + ".mp3")) << "an empty name is refused";
}

// The readers run on a worker while the main thread changes the account: each
// fetch is one change (the list and its current child always belong together).
TEST_F(DecodeTest, FetchOnAWorkerIsOneChangeOfTheAccount) {
    TwoKids();
    // Atomic because the main thread polls it without holding the account's mutex.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 40; ++i) {
            std::string id = std::to_string(100 + i);
            DecodeJSON::DecodeJSON_requestFetch(
                std::nullopt, Bodies::Fetch("w@example.com", R"([{"id":")" + id + R"(","firstName":"Tom"}])"));
        }
        done = true;
    });
    auto& account = AccountManager::Shared();
    while (!done) {
        {
            // The lock covers both reads, so a fetch cannot replace the account between reading
            // the current child and reading the list. The inner scope releases it before the
            // sleep, which leaves the worker room to run.
            std::lock_guard lock(AccountManager::Mutex());
            auto current = account.CurrentKid();
            auto list = account.ListKids(true);
            // No ASSERT here: the worker must be joined whatever happens.
            bool belongs = current && list && std::find(list->begin(), list->end(), current) != list->end();
            EXPECT_TRUE(belongs) << "the current child is an entry of the list";
            if (!belongs) break;
            // Changes the account from this side too, so that writes from both threads are mixed.
            account.SetSound(!account.Sound());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Destroying a thread that is still joinable ends the program, so the break above also leads
    // here.
    worker.join();
    // The last of the 40 fetches has i = 39, which gives id 139; Tom is matched by first name each
    // time because the ids differ.
    EXPECT_EQ(CurrentId(), std::optional<std::string>("139"));
}
