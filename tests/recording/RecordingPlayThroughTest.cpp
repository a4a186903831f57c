// The kept play-throughs of the parents' recordings: the real program,
// headless, with a fixture WAV as its microphone, on copies of fixture
// profiles.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace {

// What a run leaves behind: its directory, with the profile and the screenshots, and the program's
// output as text. The tests delete the directory as their last step, so a test that stops at a
// failed ASSERT leaves it there to look at.
struct PlayedRun {
    fs::path dir;
    std::string log;
};

// Runs the program as a separate process and returns when it has ended. The save is copied, so the
// run changes the copy and the fixture stays as it was. The script supplies the input, and seconds
// sets how long the run lasts.
PlayedRun Play(const std::string& tag, const std::string& save, const std::string& scene, const std::string& script,
         double seconds) {
    PlayedRun r;
    // The tag keeps the tests of one process apart, and the process id keeps test processes
    // running side by side out of each other's files.
    r.dir = fs::temp_directory_path() / ("velloram-" + tag + "-" + std::to_string(::getpid()));
    // A leftover directory would make copy_file fail on the existing save, and its old recordings
    // could satisfy the checks for new ones.
    fs::remove_all(r.dir);
    // copy_file does not create directories, so the data directory has to exist first.
    fs::create_directories(r.dir / "data");
    // The play scripts lie beside the fixtures directory and are reached through parent_path().
    // That works as long as the configured path has no trailing slash, which parent_path() would
    // strip instead of the last directory.
    fs::path fixtures = VELLORAM_TEST_FIXTURES;
    fs::copy_file(fixtures / "saves" / save, r.dir / "data/DataFile.xml");
    std::string out = (r.dir / "out.txt").string();
    // The profiles are English ones and a new child's default name comes from the device's
    // language: the machine's own locale must not decide what the field starts with.
    std::string cmd = "LC_ALL=en_US.UTF-8 " + std::string(VELLORAM_APP_PATH) + " --headless --scene " + scene + " --input " +
                      (fixtures.parent_path() / "play" / script).string() + " --data-dir " +
                      (r.dir / "data").string() + " --microphone " + (fixtures / "recording/voice.wav").string() +
                      " --seconds " + std::to_string(seconds) + " --screenshot-every 0.5 " + (r.dir / "shots").string() +
                      " > " + out + " 2>&1";
    // system() waits for the program, so its output is complete when it is read below. This is an
    // EXPECT because a fatal ASSERT cannot be used in a function that returns a value; the log is
    // still returned after a failure.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    // Stream-buffer iterators copy every character, line breaks included, so searches see the
    // output exactly as it was written.
    r.log.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

}  // namespace

TEST(RecordingPlayThrough, TheGardensSoundCheckOpensThePopupWhereANameIsTypedRecordedAndConfirmed) {
    PlayedRun r = Play("record-name", "record-name.xml", "SceneMenu", "record-name.txt", 11);
    EXPECT_EQ(r.log.find("error: "), std::string::npos) << r.log;
    // Shows that the fixture WAV was taken as the microphone; without it the missing recording
    // below would be hard to explain.
    EXPECT_NE(r.log.find("Microphone :: hearing "), std::string::npos) << r.log;
    // In the file name, bytes outside ASCII are written in hexadecimal behind dashes: ë is C3 AB
    // in UTF-8, so Maëlys becomes Ma-C3-ABlys.
    fs::path wav = r.dir / "data/parentsSounds/Ma-C3-ABlys.wav";
    ASSERT_TRUE(fs::exists(wav)) << r.log;
    // 44100 * 2 = 88,200 bytes, which is one second of mono 16-bit sound at 44,100 Hz.
    EXPECT_GT(fs::file_size(wav), 44100u * 2) << "about a second of the tone";

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file((r.dir / "data/DataFile.xml").c_str()));
    // pugixml gives an empty text for a node that is not found, so a missing child shows up as a
    // failed comparison and not as a crash.
    EXPECT_STREQ(save.select_node("/UserAccount/currentKid/Firstname").node().text().as_string(), "Maëlys");
    // At one screenshot every 0.5 s an 11 s run makes about 22, so number 20 shows that the run
    // came close to its end.
    EXPECT_TRUE(fs::exists(r.dir / "shots/frame_00020.png"));
    fs::remove_all(r.dir);
}

TEST(RecordingPlayThrough, ANewWordIsRecordedAndSavedAndADatabaseWordIsGivenAsAGift) {
    PlayedRun r = Play("record-words", "exercise1.xml", "SceneRecordWords", "record-words.txt", 14);
    EXPECT_EQ(r.log.find("error: "), std::string::npos) << r.log;
    // The é of zébulon is the byte pair C3 A9.
    fs::path wav = r.dir / "data/parentsSounds/z-C3-A9bulon.wav";
    ASSERT_TRUE(fs::exists(wav)) << r.log;
    EXPECT_GT(fs::file_size(wav), 44100u * 2);
    // The profile has no session, so the recording stays on the device; the log line is the sign
    // that sending was put off.
    EXPECT_NE(r.log.find("signed out, the recording waits for the first connection"), std::string::npos) << r.log;

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file((r.dir / "data/DataFile.xml").c_str()));
    // The condition in brackets picks the entry by its word child, so the position in the letter
    // box does not matter.
    auto gift = save.select_node("/UserAccount/currentKid/state/LetterBox/WordData[word='mouton']").node();
    ASSERT_TRUE(gift) << "the database word waits in the letter box";
    EXPECT_STREQ(gift.child("from").text().as_string(), "gift");
    // The total is needed besides the lookup above, which would also succeed with further entries
    // in the box.
    EXPECT_EQ(save.select_nodes("/UserAccount/currentKid/state/LetterBox/WordData").size(), 1u)
        << "neither the recorded word nor the owned one is added";
    // 14 s make about 28 screenshots.
    EXPECT_TRUE(fs::exists(r.dir / "shots/frame_00027.png"));
    fs::remove_all(r.dir);
}

TEST(RecordingPlayThrough, TheFirstNameIsTypedRecordedHeardAndKeptOnTheWayToTheGarden) {
    PlayedRun r = Play("record-first", "record-first.xml", "SceneRecordChildFirst", "record-first.txt", 11);
    EXPECT_EQ(r.log.find("error: "), std::string::npos) << r.log;
    fs::path wav = r.dir / "data/parentsSounds/Ombeline.wav";
    ASSERT_TRUE(fs::exists(wav)) << "continue keeps the recording the scene has no save button for\n" << r.log;
    EXPECT_GT(fs::file_size(wav), 44100u * 2);
    // The garden is the menu scene, so this line proves that the first-name scene was left and not
    // just that the name was saved.
    EXPECT_NE(r.log.find("active scene SceneMenu"), std::string::npos) << r.log;

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file((r.dir / "data/DataFile.xml").c_str()));
    EXPECT_STREQ(save.select_node("/UserAccount/currentKid/Firstname").node().text().as_string(), "Ombeline");
    // Counted because a new child added beside the old one would pass the name check above.
    EXPECT_EQ(save.select_nodes("/UserAccount/Kids/Kid").size(), 1u) << "the child renamed, not another made";
    EXPECT_TRUE(fs::exists(r.dir / "shots/frame_00021.png"));
    fs::remove_all(r.dir);
}

TEST(RecordingPlayThrough, TheParentsAreasTabsRecordAChildsNameAndAWord) {
    PlayedRun r = Play("parents-recording", "record-name.xml", "SceneParents", "parents-recording.txt", 17);
    EXPECT_EQ(r.log.find("error: "), std::string::npos) << r.log;
    // One run records both a child's name and a word, hence the longer 17 s. The name keeps its
    // capital in the file name and the word its small letter.
    for (const char* file : {"Z-C3-A9phyrine.wav", "z-C3-A9bulon.wav"}) {
        // Adds the file name to a failure message, which otherwise would not tell the two rounds
        // apart.
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::exists(r.dir / "data/parentsSounds" / file)) << r.log;
        EXPECT_GT(fs::file_size(r.dir / "data/parentsSounds" / file), 44100u * 2);
    }
    pugi::xml_document save;
    ASSERT_TRUE(save.load_file((r.dir / "data/DataFile.xml").c_str()));
    EXPECT_STREQ(save.select_node("/UserAccount/currentKid/Firstname").node().text().as_string(), "Zéphyrine")
        << "the card's confirm after a save keeps her name";
    EXPECT_TRUE(fs::exists(r.dir / "shots/frame_00033.png"));
    fs::remove_all(r.dir);
}
