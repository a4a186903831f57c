/*
 * Checks FileManager against real files and in-memory text. The XML tests save the record built by
 * TwoChildren, then inspect the raw bytes, the parsed document or the record read back, also after
 * injected failures, cut-off files and killed writers. The audio tests check WAV bytes, clip names
 * and silence trimming. Tests that touch the disk hold a ScopedDataFolder for their whole body,
 * and those that inject a failure set FailStep::None again before they go on.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "learner/UserData.h"
#include "services/FileManager.h"
#include "services/ScopedDataFolder.h"

namespace {

// Binary mode keeps each byte as stored, which the offsets used by the tests depend on. A file
// that can't be opened gives an empty string, so tests that index the result check its size first.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Léa alone has an id, and currentKid is the same shared object as kids[1], so reading Tom back as
// currentKid shows that the link survives a save. Later tests recognise this record by launchCount
// 3.
UserData TwoChildren() {
    UserData u;
    u.email = "parent@example.org";
    u.token = "tok";
    u.currentLanguage = "fr";
    u.launchCount = 3;
    u.kids.emplace();
    for (const char* name : {"Léa", "Tom"}) {
        auto k = std::make_shared<KidData>();
        k->firstname = name;
        k->SetFlagUpdate(KidFlagUpdate::STATE_CREATE);
        k->state->rewardGold = 4;
        u.kids->push_back(k);
    }
    u.kids->at(0)->id = "k-1";
    u.currentKid = u.kids->at(1);
    return u;
}

// Names come in document order, so comparing the whole vector catches a moved element as well as a
// missing or added one.
std::vector<std::string> ChildNames(const pugi::xml_node& node) {
    std::vector<std::string> out;
    for (auto c : node.children()) out.push_back(c.name());
    return out;
}

}  // namespace

TEST(FileManager, UserDataRoundTripsAsUtf16WithBomInRecordOrder) {
    ScopedDataFolder folder;
    const std::string path = folder / "DataFile.xml";
    ASSERT_TRUE(FileManager::SerializeData(TwoChildren(), path));

    std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << "UTF-16 LE byte-order mark";
    std::string declaration;
    // Starts after the two mark bytes and steps by 16-bit units, low byte first. ASCII has a zero
    // high byte, so "<" is stored as 3C 00. Testing i + 1 keeps the second byte of a pair inside
    // the buffer.
    for (size_t i = 2; i + 1 < bytes.size() && bytes[i] != '\n'; i += 2) {
        EXPECT_EQ(bytes[i + 1], '\0');
        declaration += bytes[i];
    }
    EXPECT_EQ(declaration, "<?xml version=\"1.0\" encoding=\"utf-16\"?>");
    pugi::xml_document doc;
    ASSERT_TRUE(FileManager::LoadDocument(path, doc));
    EXPECT_EQ(ChildNames(doc.document_element()),
              (std::vector<std::string>{"Email", "Token", "Language", "Sound", "IntroWasPlayed", "currentKid", "Kids",
                                        "LaunchCount", "PDFSent", "CurrentAppVersion", "SignedInWithApple"}));
    auto kid = doc.document_element().child("Kids").child("Kid");
    EXPECT_STREQ(kid.attribute("id").value(), "k-1");
    EXPECT_EQ(ChildNames(kid), (std::vector<std::string>{"Firstname", "flagSend", "state", "FlagUpdate"}));
    EXPECT_EQ(ChildNames(kid.child("state")),
              (std::vector<std::string>{"WordBoughtList", "RewardGold", "hasBoughtName", "MenuDaDTutorialPlayed",
                                        "exercise1DaDTutorialPlayed", "Exercise2State", "Exercise3State",
                                        "Exercise4State", "LettersAlreadyDrawn", "SentencesPlayedG7",
                                        "SelectedDifficulty", "totalTime", "lastSessionTime", "lastSessionDate",
                                        "WordBox", "LetterBox"}));

    auto back = FileManager::DeserializeData<UserData>(path);
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->kids);
    ASSERT_EQ(back->kids->size(), 2u);
    EXPECT_EQ(back->kids->at(0)->firstname, "Léa");
    EXPECT_EQ(back->kids->at(0)->id, "k-1");
    EXPECT_EQ(back->kids->at(1)->FlagUpdate(), KidFlagUpdate::STATE_CREATE);
    EXPECT_EQ(back->kids->at(1)->state->rewardGold, 4);
    EXPECT_EQ(back->currentKid->firstname, "Tom");
    EXPECT_EQ(back->launchCount, 3);
    EXPECT_EQ(back->token, "tok");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "save files are owner-only";
    EXPECT_FALSE(FileManager::FileExists(path + ".tmp"));
}

TEST(FileManager, ReadersSkipUnknownElementsAndRefuseDocumentsThatAreNotTheRecord) {
    // The unknown elements sit at two levels, and FutureField has a child of its own, so a reader
    // must drop whole subtrees and still reach LaunchCount behind them.
    const std::string withExtra =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<UserAccount xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<Email>a@b.c</Email><FutureField><x>1</x></FutureField><Kids><Kid><Firstname>Léo</Firstname><Pet>cat</Pet>"
        "</Kid></Kids><LaunchCount>2</LaunchCount></UserAccount>";
    auto u = FileManager::DeserializeDataFromString<UserData>(withExtra);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->email, "a@b.c");
    EXPECT_EQ(u->kids->at(0)->firstname, "Léo");
    EXPECT_EQ(u->launchCount, 2);

    struct Case {
        const char* text;
        const char* why;
    } bad[] = {
        {"", "empty"},
        {"<UserAccount><Email>x</Email>", "cut off"},
        {"<KidData/>", "another root"},
    };
    // A DTD is never read: its entities stay unexpanded text.
    auto entity = FileManager::DeserializeDataFromString<UserData>(
        "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><UserAccount><Email>&e;</Email></UserAccount>");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->email, "&e;");
    for (const auto& c : bad) {
        std::string error;
        EXPECT_EQ(FileManager::DeserializeDataFromString<UserData>(c.text, &error), nullptr) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

TEST(FileManager, FailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    ScopedDataFolder folder;
    const std::string path = folder / "DataFile.xml";
    UserData first = TwoChildren();
    ASSERT_TRUE(FileManager::SerializeData(first, path));
    UserData second = first;
    // The only difference between the two records: reading back 3 means the old file survived,
    // while 99 would mean the failed save got through.
    second.launchCount = 99;
    for (auto step : {FileManager::FailStep::Write, FileManager::FailStep::Sync, FileManager::FailStep::Rename}) {
        FileManager::InjectFailure(step);
        EXPECT_FALSE(FileManager::SerializeData(second, path));
        FileManager::InjectFailure(FileManager::FailStep::None);
        auto back = FileManager::DeserializeData<UserData>(path);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->launchCount, 3);
        EXPECT_FALSE(FileManager::FileExists(path + ".tmp"));
    }
    // Counts every entry of the folder, so a leftover under a name other than ".tmp" fails too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(FileManager, CutOffFileReadsAsNullAndWholeTemporaryIsRecovered) {
    ScopedDataFolder folder;
    const std::string path = folder / "DataFile.xml";
    ASSERT_TRUE(FileManager::SerializeData(TwoChildren(), path));
    std::string bytes = ReadBytes(path);

    // The stream is a temporary object, so it is flushed and closed at the end of this statement,
    // before the next line reads the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(FileManager::IsCorrectXml(path));
    EXPECT_EQ(FileManager::DeserializeData<UserData>(path), nullptr);
    EXPECT_FALSE(FileManager::IsCorrectXml(folder / "missing.xml"));

    // A save cut off before its rename: a whole ".tmp" beside a missing target.
    std::filesystem::remove(path);
    std::ofstream(path + ".tmp", std::ios::binary) << bytes;
    // Reading does the repair itself: afterwards the target is whole and the ".tmp" is gone.
    auto recovered = FileManager::DeserializeData<UserData>(path);
    ASSERT_NE(recovered, nullptr);
    EXPECT_EQ(recovered->launchCount, 3);
    EXPECT_TRUE(FileManager::IsCorrectXml(path));
    EXPECT_FALSE(FileManager::FileExists(path + ".tmp"));

    // A half-written ".tmp" is never taken.
    std::filesystem::remove(path);
    // The target recovered above had to be removed first, or it would answer this read in place of
    // the half file.
    std::ofstream(path + ".tmp", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_EQ(FileManager::DeserializeData<UserData>(path), nullptr);
}

TEST(FileManager, KilledDuringSavesNeverLeavesAnUnreadableOrMissingSave) {
    ScopedDataFolder folder;
    const std::string path = folder / "DataFile.xml";
    UserData u = TwoChildren();
    ASSERT_TRUE(FileManager::SerializeData(u, path));
    std::mt19937 rng(7);
    for (int round = 0; round < 12; ++round) {
        pid_t pid = fork();
        // A failed fork gives -1, and kill with -1 signals every process the user may signal, so
        // the test must stop here.
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0;; ++i) {
                u.launchCount = i;
                FileManager::SerializeData(u, path);
            }
        }
        // Pauses 1000 to 20999 microseconds. The seed repeats the pauses, but the point where the
        // kill lands still depends on scheduling.
        usleep(1000 + rng() % 20000);
        // SIGKILL runs no destructors, so the child's copy of ScopedDataFolder doesn't delete the
        // folder the parent still uses. waitpid then ensures that the writer is gone before the
        // file is read.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        auto back = FileManager::DeserializeData<UserData>(path);
        ASSERT_NE(back, nullptr) << "round " << round;
        EXPECT_EQ(back->kids->size(), 2u);
    }
}

TEST(FileManager, WavFileOfOneSecondMono) {
    ScopedDataFolder folder;
    std::vector<float> samples(44100, 0.25f);
    samples[0] = 1.0f;
    samples[1] = -1.0f;
    samples[2] = 0.5f;
    samples[3] = 7.0f;   // outside -1..1: clamped
    samples[4] = -3.0f;
    ASSERT_TRUE(FileManager::SaveAudioClip(samples, 1, 44100, folder / "parentsSounds/papa"));
    std::string b = ReadBytes(folder / "parentsSounds/papa.wav");
    ASSERT_EQ(b.size(), 44u + 88200u);
    // The cast to uint8_t must come before widening, or a negative char would fill the upper bits
    // with ones. Little-endian example: hex 88 58 01 00 is 0x00015888, or 88200.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
               uint32_t(uint8_t(b[at + 3])) << 24;
    };
    auto u16 = [&](size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
    auto s16 = [&](size_t i) { return int16_t(u16(44 + 2 * i)); };
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes: 88244 - 8 = 88236.
    EXPECT_EQ(u32(4), 88200u + 36u);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);
    EXPECT_EQ(u16(22), 1);
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 88200u);
    EXPECT_EQ(u16(32), 2);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 88200u);
    EXPECT_EQ(s16(0), 32767);
    EXPECT_EQ(s16(1), -32767);
    // Samples are scaled by 32767 and cut towards zero: 0.5 gives 16383.5, stored as 16383, and
    // 0.25 gives 8191.75, stored as 8191.
    EXPECT_EQ(s16(2), 16383);
    EXPECT_EQ(s16(3), 32767);
    EXPECT_EQ(s16(4), -32767);
    EXPECT_EQ(s16(5), 8191);
}

TEST(FileManager, WavNamesAndFailedWrites) {
    ScopedDataFolder folder;
    ASSERT_TRUE(FileManager::SaveAudioClip({0.1f}, 1, 44100, folder / "papa.WAV"));
    EXPECT_TRUE(FileManager::FileExists(folder / "papa.WAV"));
    EXPECT_FALSE(FileManager::FileExists(folder / "papa.WAV.wav"));
    ASSERT_TRUE(FileManager::SaveAudioClip({0.1f}, 1, 44100, "relative"));
    EXPECT_TRUE(FileManager::FileExists(folder / "relative.wav"));

    FileManager::InjectFailure(FileManager::FailStep::Write);
    EXPECT_FALSE(FileManager::SaveAudioClip(std::vector<float>(1000, 0.3f), 1, 44100, folder / "maman"));
    FileManager::InjectFailure(FileManager::FailStep::None);
    EXPECT_FALSE(FileManager::FileExists(folder / "maman.wav"));
    EXPECT_FALSE(FileManager::FileExists(folder / "maman.wav.tmp"));

    FileManager::DeleteAudioClip("relative.wav");
    EXPECT_FALSE(FileManager::FileExists(folder / "relative.wav"));
}

TEST(FileManager, TrimSilenceKeepsPaddingAroundTheSound) {
    // 10 samples per second, padding 0.2 s = 2 samples.
    std::vector<float> s{0, 0, 0, 0, 0.9f, 0.5f, 1.0f, 0, 0, 0, 0, 0};
    // Indexes 4 to 6 are above the threshold of 0.1. The padding moves the start to 4 - 2 = 2 and
    // the exclusive end to 6 + 2 = 8, so two zeros stay in front but only one behind.
    auto trimmed = FileManager::TrimSilence(s, 1, 10, 0.1f, 0.2f);
    EXPECT_EQ(trimmed, (std::vector<float>{0, 0, 0.9f, 0.5f, 1.0f, 0}));
    EXPECT_EQ(FileManager::TrimSilence({}, 1, 10, 0.1f, 0.2f), std::vector<float>{});
}
