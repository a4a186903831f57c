// Bad command lines and unusable data folders: a clear error before anything
// starts, never a crash, a hang or a game that saves nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/CommandLine.h"
#include "support/AppProcess.h"

namespace fs = std::filesystem;

namespace {

// One run of the program: its arguments, the exit code wanted and a piece of text that its output
// must contain. In the table below, 2 stands for a refused argument and 1 for a data folder that
// cannot be used.
struct BadRun {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
};

class CommandLineRefusals : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders;
        // the removal clears what an earlier run with the same id may have left.
        dir = fs::path(::testing::TempDir()) / ("velloram-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::ofstream(dir / "a-file") << "x";
        // Opening a fifo for writing waits until someone reads it, so a program that tried to save
        // a screenshot there would hang.
        ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs the program through the shell and returns its standard output and error together.
    // envPrefix goes in front of the program's path, so it can be an env command that launches it.
    // Arguments are wrapped in single quotes, which keeps an empty one as an argument of its own;
    // they must not contain a single quote themselves.
    std::string Run(const BadRun& r, int& code, const std::string& envPrefix = "") {
        std::string out = (dir / "out.txt").string();
        std::string cmd = envPrefix + " '" + std::string(VELLORAM_APP_PATH) + "'";
        for (const auto& a : r.args) cmd += " '" + a + "'";
        cmd += " > '" + out + "' 2>&1";
        int status = std::system(cmd.c_str());
        // A death by signal becomes 128 plus its number, for example 139 for signal 11, so a crash
        // can never pass for the expected 1 or 2.
        code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

}  // namespace

TEST_F(CommandLineRefusals, EachBadValueIsAUsageErrorThatSaysWhy) {
    const std::string data = (dir / "data").string();
    const std::string shots = (dir / "shots").string();
    // The numbers sit just past what is accepted: 1e400 overflows a double, 18446744073709551616
    // is one above the largest 64-bit seed, and 10 and 99999 lie outside 64 to 8192. The rows with
    // a bad screenshot target name a usable data folder, so that the target is what gets refused.
    const std::vector<BadRun> rows = {
        {{"--headless", "--seconds", "nan"}, 2, "--seconds needs a finite number of seconds above 0 (got 'nan')"},
        {{"--headless", "--seconds", "inf"}, 2, "(got 'inf')"},
        {{"--headless", "--seconds", "1e400"}, 2, "(got '1e400')"},
        {{"--headless", "--seconds", "-1"}, 2, "(got '-1')"},
        {{"--headless", "--seconds", "0"}, 2, "(got '0')"},
        {{"--headless", "--seconds", "2x"}, 2, "(got '2x')"},
        {{"--headless", "--screenshot-every", "nan", shots}, 2, "--screenshot-every: needs a finite number"},
        {{"--headless", "--screenshot-every", "inf", shots}, 2, "(got 'inf')"},
        {{"--headless", "--screenshot-every", "0.5", (dir / "a-file").string()}, 2, "is not a folder"},
        {{"--headless", "--seed", "-1"}, 2, "--seed needs a whole number from 0 to 18446744073709551615 (got '-1')"},
        {{"--headless", "--seed", "1.5"}, 2, "(got '1.5')"},
        {{"--headless", "--seed", "1e3"}, 2, "(got '1e3')"},
        {{"--headless", "--seed", "18446744073709551616"}, 2, "(got '18446744073709551616')"},
        {{"--headless", "--seed", ""}, 2, "--seed needs a whole number"},
        {{"--headless", "--data-dir", ""}, 2, "--data-dir needs a folder name"},
        {{"--headless", "--size", "1024"}, 2, "--size needs a width and a height in pixels from 64 to 8192, as 1024x768 (got '1024')"},
        {{"--headless", "--size", "1024x-768"}, 2, "(got '1024x-768')"},
        {{"--headless", "--size", "10x768"}, 2, "(got '10x768')"},
        {{"--headless", "--size", "99999x768"}, 2, "(got '99999x768')"},
        {{"--headless", "--data-dir", data, "--screenshot", (dir / "fifo").string()}, 2,
         "fifo: it is not a regular file"},
        {{"--headless", "--data-dir", data, "--screenshot", dir.string()}, 2, ": it is a folder"},
        {{"--headless", "--data-dir", (dir / "a-file").string()}, 1, "a-file is not a folder"},
        {{"--headless", "--data-dir", (dir / "a-file" / "below").string()}, 1, "below cannot be made"},
    };
    for (const auto& r : rows) {
        int code = 0;
        std::string out = Run(r, code);
        // The last argument and the one before it, enough to tell which row failed.
        std::string line = r.args.back() + " " + r.args[r.args.size() > 1 ? r.args.size() - 2 : 0];
        EXPECT_EQ(code, r.exitCode) << line << "\n" << out;
        EXPECT_NE(out.find(r.message), std::string::npos) << line << "\n" << out;
        EXPECT_EQ(out.find("loaded scene"), std::string::npos) << line << ": nothing starts";
    }
    // lstat looks at the node itself and follows no link.
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the node is never replaced";
}

TEST_F(CommandLineRefusals, TheTmpFallbackMustBeTheUsersOwnAndClosed) {
    // No HOME and no XDG_DATA_HOME: the folder is velloram-UID under TMPDIR.
    const std::string env = "env -u HOME -u XDG_DATA_HOME TMPDIR='" + dir.string() + "'";
    const fs::path folder = dir / ("velloram-" + std::to_string(::getuid()));
    // The scene does not exist, so a run that accepts the folder still ends quickly, with a scene
    // error. Which error appears tells whether the folder was refused or used.
    BadRun help{{"--headless", "--seconds", "0.1", "--scene", "NoSuchScene"}, 1, ""};
    int code = 0;

    fs::create_directories(folder);
    // Set with chmod because the umask would trim the mode of a newly made folder.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    std::string out = Run(help, code, env);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("can be written by other users"), std::string::npos) << out;

    fs::remove_all(folder);
    fs::create_symlink(dir / "data", folder);
    out = Run(help, code, env);
    EXPECT_NE(out.find("is not a folder (a link or a file is in its place)"), std::string::npos) << out;
    // Removes the link alone; the data folder it points to stays.
    fs::remove(folder);

    // Giving a folder to another user takes root, so other users skip this case. The mode is 0700
    // here, which leaves the owner as the only thing wrong.
    if (::geteuid() == 0) {
        fs::create_directories(folder);
        ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        out = Run(help, code, env);
        EXPECT_NE(out.find("belongs to another user"), std::string::npos) << out;
        fs::remove_all(folder);
    }

    // Nothing is at that path any more, so the program must make the folder itself, open to its
    // owner alone.
    out = Run(help, code, env);
    EXPECT_NE(out.find("cannot load scene NoSuchScene"), std::string::npos) << "a fresh own folder is used: " << out;
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(CommandLine, GoodValuesAndTheWindowChoice) {
    vl::CommandLine cl;
    std::vector<std::string> args = {"velloram", "--seconds", "2.5", "--seed", "18446744073709551615", "--windowed",
                                     "--size", "1024x768"};
    // Parse takes writable char pointers as main does. They point into the strings of args, which
    // must therefore stay unchanged while argv is in use.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ASSERT_TRUE(cl.Parse(static_cast<int>(argv.size()), argv.data())) << cl.error;
    EXPECT_DOUBLE_EQ(cl.seconds, 2.5);
    // The largest seed allowed, 2^64 - 1; one more is refused in the table above.
    EXPECT_EQ(cl.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(cl.options.windowed);
    EXPECT_EQ(cl.options.width, 1024);
    EXPECT_EQ(cl.options.height, 768);
    EXPECT_NE(vl::CommandLine::Usage().find("--windowed"), std::string::npos);
}
