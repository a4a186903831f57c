// A family's save must survive damage: a value that does not read costs that
// field only, and a file that does not read at all is kept aside, never
// written over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "learner/AccountManager.h"
#include "platform/scene/Resources.h"
#include "services/ConstantPath.h"
#include "services/FileManager.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kSaves = std::string(VELLORAM_TEST_FIXTURES) + "/saves/";

// A missing file gives a marker text instead of an empty string, so it cannot be mistaken for the
// empty save tested below.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("(missing)");
}

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Reads the log since the last ClearHistory, in order, so callers clear it first to see the
// warnings of one load.
std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const auto& l : vl::Log::History())
        if (l.level == vl::LogLevel::Warning) out.push_back(l.text);
    return out;
}

const char* kGuest = "<KidData><Firstname>Pilo</Firstname></KidData>";

class SaveFile : public EngineTest {
protected:
    // A test body has to put its save in place before it first calls Shared(), because that call
    // does the loading. SetUp therefore ends with the restart and does not touch the account.
    void SetUp() override {
        EngineTest::SetUp();
        auto guest = std::make_shared<vl::TextAsset>();
        guest->SetText(kGuest);
        vl::Resources::Register<vl::TextAsset>("DataFileGuest", guest);
        AccountManager::SimulateProcessRestartForTests();
    }
    static std::string Save() { return ConstantPath::PATH_USER_DATA(); }
    static std::string Kept() { return ConstantPath::PATH_USER_DATA_NOT_LOGGED_IN(); }
};

}  // namespace

TEST(SaveRecords, EachRefusedValueKeepsItsDefaultWithOneWarningAndTheRestReads) {
    // Every case is one account with the child Léo and one bad value.
    auto account = [](const std::string& top, const std::string& kid, const std::string& state) {
        return "<UserAccount>" + top + "<Kids><Kid id=\"7\"><Firstname>Léo</Firstname>" + kid + "<state>" + state +
               "<RewardGold>3</RewardGold><WordBox><WordData><word>papa</word></WordData></WordBox></state></Kid>"
               "</Kids></UserAccount>";
    };
    // Fifty control characters: the warning is expected to show 40 question marks and then dots,
    // which covers both the replacing and the cut.
    const std::string noise(50, '\x01');
    // The numbers probe the edges: 4294967296 is one above the largest 32-bit unsigned value, -1
    // must not wrap round to a huge time, and 1e3 must not be read as 1. The dates have a month 13
    // and a 30 February. The kept value in a warning is the field's default, so Sound stays true
    // and RewardGold stays 1. A list item has no default and is skipped.
    struct Case {
        std::string xml;
        std::string warning;
    } cases[] = {
        {account("", "<flagSend>X</flagSend>", ""), "KidData :: flagSend: unknown value 'X', kept STATE_NONE"},
        {account("", "<FlagUpdate>STATE_GONE</FlagUpdate>", ""),
         "KidData :: FlagUpdate: unknown value 'STATE_GONE', kept STATE_NONE"},
        {account("<Sound>yes</Sound>", "", ""), "UserData :: Sound: unknown value 'yes', kept true"},
        {account("", "", "<totalTime>4294967296</totalTime>"),
         "KidState :: totalTime: unknown value '4294967296', kept 0"},
        {account("", "", "<totalTime>-1</totalTime>"), "KidState :: totalTime: unknown value '-1', kept 0"},
        {account("<LaunchCount>99999999999999999999</LaunchCount>", "", ""),
         "UserData :: LaunchCount: unknown value '99999999999999999999', kept 0"},
        {account("<LaunchCount>1e3</LaunchCount>", "", ""), "UserData :: LaunchCount: unknown value '1e3', kept 0"},
        {account("<LaunchCount></LaunchCount>", "", ""), "UserData :: LaunchCount: unknown value '', kept 0"},
        {account("", "", "<lastSessionDate>2024-13-01T00:00:00</lastSessionDate>"),
         "KidState :: lastSessionDate: unknown value '2024-13-01T00:00:00', kept 0001-01-01T00:00:00"},
        {account("", "", "<lastSessionDate>2024-02-30T10:00:00+01:00</lastSessionDate>"),
         "KidState :: lastSessionDate: unknown value '2024-02-30T10:00:00+01:00', kept 0001-01-01T00:00:00"},
        {account("", "", "<LetterBox><WordData><word>lune</word><fEx2>oui</fEx2></WordData></LetterBox>"),
         "WordData :: fEx2: unknown value 'oui', kept false"},
        {account("", "",
                 "<WordBoughtList><WordBoughtList><WordBought><word>lune</word><exDoneList><exDone>GameX</exDone>"
                 "</exDoneList><dateBought>soon</dateBought></WordBought></WordBoughtList></WordBoughtList>"),
         "WordBought :: exDone: unknown value 'GameX', skipped"},
        // A damaged value is quoted short and without control characters.
        {account("", "", "<RewardGold>" + noise + "</RewardGold>"),
         "KidState :: RewardGold: unknown value '" + std::string(40, '?') + "...', kept 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        vl::Log::ClearHistory();
        auto u = FileManager::DeserializeDataFromString<UserData>(c.xml);
        ASSERT_NE(u, nullptr) << "one bad value never refuses the account";
        ASSERT_TRUE(u->kids && u->kids->size() == 1u);
        const KidDataPtr& leo = u->kids->front();
        EXPECT_EQ(leo->firstname, "Léo");
        EXPECT_EQ(leo->id, "7");
        ASSERT_EQ(leo->state->WordBox().size(), 1u);
        EXPECT_EQ(leo->state->WordBox()[0]->word, "papa");
        auto warnings = Warnings();
        // The dated WordBought case also refuses its date: its first warning is the one checked.
        ASSERT_FALSE(warnings.empty());
        EXPECT_EQ(warnings.front(), c.warning);
        if (c.warning.find("exDone") == std::string::npos) EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST(SaveRecords, SavesWrittenByTheGameReadBackIdentically) {
    for (const char* name : {"family.xml", "fresh.xml"}) {
        SCOPED_TRACE(name);
        vl::Log::ClearHistory();
        auto u = FileManager::DeserializeData<UserData>(kSaves + name);
        ASSERT_NE(u, nullptr);
        EXPECT_TRUE(Warnings().empty());
        const std::string out = ::testing::TempDir() + "roundtrip-" + name;
        ASSERT_TRUE(FileManager::SerializeData(*u, out));
        // Comparing bytes also fixes element order, number formats and spacing, which a comparison
        // of the loaded fields would miss.
        EXPECT_EQ(Bytes(out), Bytes(kSaves + name)) << "byte for byte";
        fs::remove(out);
    }
}

TEST_F(SaveFile, ADamagedSaveLoadsWithEveryChildAndWordAndFourWarningsAndIsSavedBackReadable) {
    // damaged.xml is family.xml with an unknown flagSend, the bool "no", 30 February and a play time past 32 bits.
    fs::copy_file(kSaves + "damaged.xml", Save());
    // The damaged copy is in place by now, so this first Shared() loads it, counts the start and
    // saves the account with the refused fields at their defaults.
    AccountManager& account = AccountManager::Shared();
    auto warnings = Warnings();
    EXPECT_EQ(warnings.size(), 4u) << ::testing::PrintToString(warnings);
    EXPECT_TRUE(vl::Log::Contains("KidData :: flagSend: unknown value 'STATE_LOST', kept STATE_NONE"));
    EXPECT_TRUE(vl::Log::Contains("UserData :: Sound: unknown value 'no', kept true"));
    EXPECT_TRUE(vl::Log::Contains("KidState :: lastSessionDate: unknown value '2026-02-30T18:05:09+01:00'"));
    EXPECT_TRUE(vl::Log::Contains("KidState :: totalTime: unknown value '4294967296', kept 0"));
    EXPECT_FALSE(fs::exists(Save() + FileManager::UNREADABLE_SUFFIX)) << "a readable save stays in place";

    // Run on the live account and then on the reloaded file, so both must hold the same children.
    // totalTime falls back to 0 while lastSessionTime beside it keeps its 754, which shows that
    // the damage costs one field. The launch count is already INT_MAX, and adding one for this
    // start would overflow.
    auto check = [](const UserData& u) {
        ASSERT_TRUE(u.kids);
        ASSERT_EQ(u.kids->size(), 2u);
        const KidDataPtr& lea = u.kids->at(0);
        EXPECT_EQ(lea->firstname, "Léa");
        EXPECT_EQ(lea->FlagUpdate(), KidFlagUpdate::STATE_UPDATE_WITH_AVATAR);
        EXPECT_EQ(lea->flagSend, KidFlagSend::STATE_NONE) << "sent again rather than lost";
        EXPECT_EQ(lea->state->rewardGold, 7);
        ASSERT_EQ(lea->state->WordBox().size(), 2u);
        EXPECT_EQ(lea->state->WordBox()[0]->word, "papa");
        EXPECT_TRUE(lea->state->WordBox()[0]->finishedEx2);
        ASSERT_EQ(lea->state->LetterBox().size(), 1u);
        ASSERT_EQ(lea->state->wbl.list.size(), 1u);
        EXPECT_EQ(lea->state->wbl.list[0].nbPlayed, 4);
        EXPECT_EQ(lea->state->totalTime, 0u);
        EXPECT_EQ(lea->state->lastSessionTime, 754u);
        EXPECT_EQ(u.kids->at(1)->firstname, "Tom");
        EXPECT_EQ(u.launchCount, INT_MAX) << "a launch count at its maximum stays there";
        EXPECT_EQ(u.email, "parent@example.org");
    };
    check(*account.User());
    EXPECT_EQ(account.CurrentKid()->firstname, "Léa");

    // Cleared so that only the reload can add warnings. There are none, as the defaults have taken
    // the place of the bad values in the file.
    vl::Log::ClearHistory();
    auto back = FileManager::DeserializeData<UserData>(Save());
    ASSERT_NE(back, nullptr) << "saved back readable";
    EXPECT_TRUE(Warnings().empty()) << ::testing::PrintToString(Warnings());
    check(*back);
}

TEST_F(SaveFile, AnUnreadableSaveIsSetAsideByteForByteAndANewAccountWrittenBesideIt) {
    const std::string family = Bytes(kSaves + "family.xml");
    std::string wrongRoot;
    {
        UserData u;
        u.kids.emplace();
        // Well-formed XML under a root element named KidData: it parses, but it is no account, and
        // so must be treated like the other unreadable cases.
        ASSERT_TRUE(FileManager::SerializeData(u, Save(), "KidData"));
        wrongRoot = Bytes(Save());
    }
    // The random bytes carry an explicit length of 18, 10 raw bytes and 8 characters of text,
    // because they contain zeros at which a plain C string would end. Each row overwrites the
    // fresh save of the row before it, and each unreadable file takes the place of the previous
    // one at the same path.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", family.substr(0, family.size() / 2)},
        {"random bytes", std::string("\x8f\x03\xfe\x00\x41\x9c\x12\xff\x00\x07 not xml", 18)},
        {"another root", wrongRoot},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(Save(), c.bytes);
        AccountManager::SimulateProcessRestartForTests();
        vl::Log::ClearHistory();
        AccountManager& account = AccountManager::Shared();
        const std::string aside = Save() + ".unreadable";
        EXPECT_EQ(Bytes(aside), c.bytes) << "the newest unreadable save is kept whole";
        struct stat st {};
        ASSERT_EQ(stat(aside.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "owner-only";
        EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "kept as " + aside));
        auto fresh = FileManager::DeserializeData<UserData>(Save());
        ASSERT_NE(fresh, nullptr) << "a new account is written";
        EXPECT_TRUE(fresh->kids && fresh->kids->empty());
        // A count of 1 shows that the account was started anew and took nothing from the
        // unreadable file.
        EXPECT_EQ(fresh->launchCount, 1);
        EXPECT_EQ(account.User()->launchCount, 1);
    }
}

TEST_F(SaveFile, AnUnreadableKeptProfileIsSetAsideAndNeverReplacesTheSave) {
    AccountManager& account = AccountManager::Shared();
    account.CreateLocalKid("Léo");
    const std::string save = Bytes(Save());
    const std::string family = Bytes(kSaves + "family.xml");
    const std::string broken = family.substr(0, family.size() / 3);

    Write(Kept(), broken);
    // Only a kept profile that reads may replace the save. This one is moved aside and the call
    // returns false.
    EXPECT_FALSE(account.UseNonLoggedInAccount());
    EXPECT_EQ(Bytes(Save()), save) << "the save in use is untouched";
    EXPECT_EQ(Bytes(Kept() + ".unreadable"), broken);
    EXPECT_FALSE(fs::exists(Kept()));

    // The length of 100 bytes tells this file from the one set aside before, and
    // RetrieveNonLoggedInKid has to handle it just as UseNonLoggedInAccount did.
    Write(Kept(), broken.substr(0, 100));
    EXPECT_EQ(account.RetrieveNonLoggedInKid(), nullptr);
    EXPECT_EQ(Bytes(Kept() + ".unreadable"), broken.substr(0, 100)) << "the newer one replaces the older";
    EXPECT_EQ(account.CurrentKid()->firstname, "Léo");

    // copy_file fails if the target exists, so this line also needs the broken profile to have
    // been moved away.
    fs::copy_file(kSaves + "family.xml", Kept());
    EXPECT_TRUE(account.UseNonLoggedInAccount());
    EXPECT_EQ(account.CurrentKid()->firstname, "Léa") << "a kept profile that reads takes the save's place";
}

TEST_F(SaveFile, AnUnreadableSaveThatCannotBeSetAsideIsNeverWrittenOver) {
    // A folder in the way of the copy: the rename fails, so nothing may be saved over the original.
    fs::create_directories(Save() + ".unreadable/in-the-way");
    const std::string cut = Bytes(kSaves + "family.xml").substr(0, 999);
    Write(Save(), cut);
    AccountManager& account = AccountManager::Shared();
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "cannot be set aside"));
    // Creating a child would normally save. Here the save is refused, because the damaged original
    // is still the only copy of the family's data.
    account.CreateLocalKid("Léo");
    EXPECT_EQ(Bytes(Save()), cut) << "the damaged save is still whole";
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "SaveUserData refused"));
}
