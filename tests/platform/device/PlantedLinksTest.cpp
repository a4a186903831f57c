// Files the game writes in the data folder never follow a link planted in
// their place, and the log stays bounded.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/RenderBackend.h"
#include "services/FileManager.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, so a lost file fails the comparisons instead
// of passing them.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The links planted by the tests point at one small file. A write that followed a link would
// change its text, so "keep me" is the proof that none did.
class PlantedLinks : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::create_directories(dataDir);
        victim = dataDir / "victim.txt";
        std::ofstream(victim) << "keep me";
    }
    void TearDown() override {
        // Also closes the log when a test stops halfway, before the base teardown runs.
        vl::Log::CloseFile();
        EngineTest::TearDown();
    }
    fs::path victim;
};

}  // namespace

TEST_F(PlantedLinks, TheSaveTemporaryIsMadeNew) {
    const fs::path save = dataDir / "DataFile.xml";
    // The link sits under the name the save uses for its temporary, the target plus ".tmp".
    fs::create_symlink(victim, save.string() + ".tmp");
    ASSERT_TRUE(FileManager::WriteFileAtomic(save.string(), "<UserAccount/>"));
    EXPECT_EQ(Read(victim), "keep me");
    EXPECT_EQ(Read(save), "<UserAccount/>");
    // Looks at the name itself; a plain exists would follow a link and judge its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(save.string() + ".tmp")));

    // A leftover ordinary file under that name must not block the next save or mix into it.
    std::ofstream(save.string() + ".tmp") << "a stale half save";
    ASSERT_TRUE(FileManager::WriteFileAtomic(save.string(), "<UserAccount></UserAccount>"));
    EXPECT_EQ(Read(save), "<UserAccount></UserAccount>");
    EXPECT_EQ(fs::status(save).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PlantedLinks, TheLogFollowsNoLinkAndRotates) {
    const fs::path log = dataDir / "velloram.log";
    fs::create_symlink(victim, log);
    vl::Log::OpenFile(log.string());
    vl::Log::Info("a line that must not reach the victim");
    vl::Log::CloseFile();
    EXPECT_EQ(Read(victim), "keep me");

    // Removes the link, not the file it points to, so the second half starts with no log.
    fs::remove(log);
    vl::Log::OpenFile(log.string());
    const std::string line(1000, 'x');
    // About 6 MB in all against a limit of 4 MiB (4194304 bytes), enough to rotate once.
    for (int i = 0; i < 6000; ++i) vl::Log::Info(line);
    vl::Log::CloseFile();
    vl::Log::ClearHistory();
    ASSERT_TRUE(fs::exists(log.string() + ".1"));
    EXPECT_LE(fs::file_size(log), 4u << 20);
    // The older file may pass the limit by the line that reached it; 1100 leaves room for 1000
    // characters and their prefix.
    EXPECT_LE(fs::file_size(log.string() + ".1"), (4u << 20) + 1100);
    EXPECT_EQ(fs::status(log).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PlantedLinks, AScreenshotReplacesOnlyAFileOrNothing) {
    vl::RenderBackend* r = engine->renderer();
    ASSERT_NE(r, nullptr);
    r->BeginFrame(vl::Color(0.2f, 0.4f, 0.6f, 1));
    r->Present();
    const fs::path fifo = dataDir / "node";
    // Opening a pipe for writing waits for a reader, and none exists here, so the kind of target
    // has to be checked before it is opened.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = dataDir / "link.png";
    fs::create_symlink(victim, link);
    const fs::path folder = dataDir / "shots";
    fs::create_directories(folder);

    struct Row {
        fs::path target;
        const char* reason;
    };
    // The log must name the target together with its own reason, so one general error would not
    // satisfy the three rows.
    for (const Row& row : {Row{fifo, "it is not a regular file"}, Row{link, "it is a link"}, Row{folder, "it is a folder"}}) {
        EXPECT_FALSE(r->SavePng(row.target.string())) << row.target;
        EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, row.target.string() + ": " + row.reason)) << row.target;
    }
    struct stat st {};
    // lstat describes the entry itself, which shows that the pipe is still there and was not
    // replaced by a picture.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Read(victim), "keep me");

    const fs::path shot = dataDir / "shot.png";
    // The same trap as for the save: the picture's temporary name is already taken by a link.
    fs::create_symlink(victim, shot.string() + ".tmp");
    ASSERT_TRUE(r->SavePng(shot.string()));
    EXPECT_EQ(Read(victim), "keep me");
    EXPECT_GT(fs::file_size(shot), 100u);
    // The finished picture must be a real file, not the planted link moved into place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shot)));
}
