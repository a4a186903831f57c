/*
 * Checks the device services against real files in the test's data folder: files, preferences, the
 * secure store, opening addresses, pictures and the gallery, with the codecs tested on their own.
 * The fixture can replace the engine while keeping the folder, which is how tests tell stored
 * values from ones merely held in memory. Launcher, chooser and gallery folder are static settings
 * that tests swap for their own, and the teardown puts them back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Analytics.h"
#include "platform/device/Application.h"
#include "platform/device/Base64.h"
#include "platform/device/DataFolder.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Digest.h"
#include "platform/device/FileStream.h"
#include "platform/device/Files.h"
#include "platform/device/Gallery.h"
#include "platform/device/Handheld.h"
#include "platform/device/Image.h"
#include "platform/device/Prefs.h"
#include "platform/device/SecureStore.h"
#include "support/EngineFixture.h"

using namespace vl;

namespace {

// Keeps only the nine permission bits. A failed stat gives 0, which equals neither 0600 nor 0700,
// so a missing file fails the mode checks too.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Leftovers of an atomic write would sit next to the file.
bool NoTemporaries(const std::string& folder) {
    for (const auto& f : Files::List(folder))
        if (f.find(".tmp-") != std::string::npos) return false;
    return true;
}

}  // namespace

class Device : public EngineTest {
protected:
    void Restart() {
        // The old engine must be gone before the new one opens the same folder. Assigning
        // make_unique directly would build the second while the first still lived.
        engine.reset();
        EngineOptions o;
        o.dataDir = dataDir.string();
        o.logToFile = false;
        engine = std::make_unique<Engine>(o);
    }
    void TearDown() override {
        // The launcher and chooser set by tests are lambdas that capture test locals by reference.
        // Those locals are gone once the test body returns, so the hooks are dropped here.
        Application::ResetLauncher();
        Gallery::ResetChooser();
        Gallery::SetFolder("");
        EngineTest::TearDown();
    }
    std::string In(const std::string& name) { return DataFolder::Path() + "/" + name; }
};

TEST_F(Device, FileOperations) {
    std::string dir = In("parentsSounds/deep");
    ASSERT_TRUE(Files::CreateDirectory(dir));
    EXPECT_EQ(ModeOf(dir), 0700u);
    // The length is given because a plain literal would end at the zero byte; all five bytes must
    // survive the round trip.
    ASSERT_TRUE(Files::WriteBytes(dir + "/a.bin", std::string("ab\0cd", 5)));
    std::string bytes;
    ASSERT_TRUE(Files::ReadBytes(dir + "/a.bin", bytes));
    EXPECT_EQ(bytes, std::string("ab\0cd", 5));
    ASSERT_TRUE(Files::Copy(dir + "/a.bin", dir + "/b.bin"));
    // Three bytes long, so the size of 5 read back after the move can only come from b.bin.
    ASSERT_TRUE(Files::WriteBytes(dir + "/c.bin", "old"));
    ASSERT_TRUE(Files::Move(dir + "/b.bin", dir + "/c.bin")) << "a move replaces the target";
    EXPECT_FALSE(Files::Exists(dir + "/b.bin"));
    ASSERT_TRUE(Files::ReadBytes(dir + "/c.bin", bytes));
    EXPECT_EQ(bytes.size(), 5u);
    EXPECT_EQ(Files::List(dir), (std::vector<std::string>{"a.bin", "c.bin"}));
    EXPECT_TRUE(Files::Delete(dir + "/a.bin"));
    // Deleting a file that is already gone reports false.
    EXPECT_FALSE(Files::Delete(dir + "/a.bin"));
    EXPECT_FALSE(Files::Exists(dir + "/a.bin"));
    EXPECT_FALSE(Files::Exists(dir)) << "a folder is not a file";
    EXPECT_TRUE(Files::DirectoryExists(dir));

    // A header written last, after seeking back.
    FileStream f;
    ASSERT_TRUE(f.Create(dir + "/w.wav"));
    f.Write("HEAD");
    f.Write("body");
    EXPECT_EQ(f.Tell(), 8);
    ASSERT_TRUE(f.Seek(0));
    // Overwrites the first four of the eight bytes in place and leaves "body" as it was.
    f.Write("RIFF");
    ASSERT_TRUE(f.Close());
    ASSERT_TRUE(Files::ReadText(dir + "/w.wav", bytes));
    EXPECT_EQ(bytes, "RIFFbody");
    // Create does not make missing parent folders.
    EXPECT_FALSE(FileStream().Create(In("missing/folder/x")));

    struct Url { const char* url; const char* path; };
    // Percent escapes become UTF-8 bytes, localhost counts as no host, and a raw space is
    // accepted. Another scheme, another host or an escaped zero byte gives an empty path.
    for (const Url& u : {Url{"file:///data/parentsSounds/%C3%A9t%C3%A9.wav", "/data/parentsSounds/été.wav"},
                         Url{"file://localhost/tmp/a b.png", "/tmp/a b.png"}, Url{"https://example.org/a", ""},
                         Url{"file://relative/x", ""}, Url{"file:///tmp/a%00.png", ""}})
        EXPECT_EQ(Files::PathFromFileUrl(u.url), u.path) << u.url;
}

TEST_F(Device, PrefsKeepKindsDefaultsAndSurviveARestart) {
    EXPECT_EQ(Prefs::GetInt("MenuMusic", 1), 1);
    EXPECT_EQ(Prefs::GetString("storeMode"), "");
    Prefs::SetInt("loginMode", 2);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetString("storeMode", "transitionMode");
    Prefs::SetString("AppleUserEmailKey", "été@example.org");
    // Reading a key as the wrong kind returns the caller's default and converts nothing.
    EXPECT_EQ(Prefs::GetString("loginMode", "none"), "none") << "an int is not a string";
    EXPECT_EQ(Prefs::GetInt("volume", 7), 7) << "a float is not an int";
    // Makes the following reads come from the file, since the engine that took the values is gone.
    Restart();
    EXPECT_EQ(Prefs::GetInt("loginMode"), 2);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("storeMode"), "transitionMode");
    EXPECT_EQ(Prefs::GetString("AppleUserEmailKey"), "été@example.org");
    Prefs::DeleteKey("storeMode");
    EXPECT_FALSE(Prefs::HasKey("storeMode"));
    EXPECT_EQ(ModeOf(Prefs::FilePath()), 0600u);
    EXPECT_TRUE(NoTemporaries(DataFolder::Path()));

    // A damaged file is set aside, not trusted, and the store goes on.
    Files::WriteBytes(Prefs::FilePath(), "{not json");
    Restart();
    // The default -1 differs from the 2 stored earlier, so it shows that the old value is no
    // longer served.
    EXPECT_EQ(Prefs::GetInt("loginMode", -1), -1);
    EXPECT_TRUE(Files::Exists(Prefs::FilePath() + ".bad"));
    Prefs::SetInt("loginMode", 3);
    // A second restart proves that the value set after the damage reached a fresh, readable file.
    Restart();
    EXPECT_EQ(Prefs::GetInt("loginMode"), 3);
}

TEST_F(Device, SecureStoreIsOwnerOnlyAndNeverLogged) {
    const std::string secret = "001234.abcdef0123456789.0042";
    ASSERT_TRUE(SecureStore::Set("AppleUserId", secret));
    Restart();
    std::string v;
    ASSERT_TRUE(SecureStore::Get("AppleUserId", v));
    EXPECT_EQ(v, secret);
    EXPECT_EQ(ModeOf(SecureStore::FilePath()), 0600u);
    EXPECT_EQ(ModeOf(DataFolder::Path() + "/secure"), 0700u);
    EXPECT_TRUE(SecureStore::Flush());
    EXPECT_TRUE(SecureStore::Delete("AppleUserId"));
    EXPECT_FALSE(SecureStore::Get("AppleUserId", v));
    // The damaged text contains the secret, so a parse error that quoted the file's contents would
    // be caught by the log check below.
    Files::WriteBytes(SecureStore::FilePath(), "garbage " + secret);
    EXPECT_FALSE(SecureStore::Get("AppleUserId", v));
    EXPECT_FALSE(Log::Contains(secret)) << "no value reaches the log";
}

TEST_F(Device, OpenUrlTakesHttpsOnlyAndStartsTheOpenerWithoutAShell) {
    std::vector<std::vector<std::string>> started;
    // Stands in for starting a program: it records the argument list and reports success, so no
    // browser opens during the test.
    Application::SetLauncher([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    struct Case { const char* url; bool opened; };
    // The refused rows cover other schemes, an address with no host, text an opener could read as
    // an option, and a line break. The last row holds shell characters and is still accepted,
    // because it is passed on as a single argument and no shell parses it.
    for (const Case& c : {Case{"https://www.example.org/terms?lang=fr", true}, Case{"http://www.example.org/", false},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"https://", false}, Case{"--help", false}, Case{"https://a.example/\nrm -rf /", false},
                          Case{"https://a.example/$(reboot);`id`", true}}) {
        // Emptied for each row, so an earlier launch cannot pass for this one.
        started.clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
        if (c.opened) {
            // The address is one argument of its own, whatever it holds.
            EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        } else {
            EXPECT_TRUE(started.empty()) << c.url;
        }
    }
    EXPECT_FALSE(Log::Contains("lang=fr")) << "queries may hold tokens";
}

TEST_F(Device, DeviceFactsAndSmallServices) {
    std::string id = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 40u);
    EXPECT_EQ(id, DeviceInfo::deviceUniqueIdentifier());
    std::string machine;
    // The identifier must not show the start of the system's machine id. Where that file cannot be
    // read, the check is skipped.
    if (Files::ReadText("/etc/machine-id", machine)) EXPECT_EQ(id.find(machine.substr(0, 8)), std::string::npos);
    EXPECT_FALSE(DeviceInfo::deviceModel().empty());
    EXPECT_FALSE(DeviceInfo::deviceName().empty());
    EXPECT_NE(DeviceInfo::operatingSystem().find("Linux"), std::string::npos);
    EXPECT_EQ(DeviceInfo::appVersion(), "0.1.0");
    // Makes the answer independent of the test machine's network, and is reset at once so that
    // later tests see the real state.
    DeviceInfo::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(DeviceInfo::internetReachability(), NetworkReachability::NotReachable);
    DeviceInfo::ResetReachabilityOverride();

    Analytics::Clear();
    Analytics::LogEvent("level_opened_ex1");
    EXPECT_EQ(Analytics::events(), std::vector<std::string>{"level_opened_ex1"});
    EXPECT_TRUE(Log::Contains("level_opened_ex1"));
    Handheld::ResetVibrations();
    Handheld::Vibrate();
    EXPECT_EQ(Handheld::vibrations(), 1);

    std::vector<bool> pauses;
    auto token = Application::pauseChanged().Add([&](bool p) { pauses.push_back(p); });
    engine->SetPaused(true);
    EXPECT_TRUE(Application::isPaused());
    engine->SetPaused(false);
    // The handler writes to a local vector by reference, so it has to be removed before the test
    // returns.
    Application::pauseChanged().Remove(token);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST(Codecs, Base64AndMd5MatchTheStandardVectors) {
    struct Case { std::string in, b64, md5; };
    // Inputs of one, two and six bytes cover both padding lengths and none. The last row reaches
    // the two symbols of the alphabet: bytes 00 FF FE split into 0, 15, 63, 62, which is "AP/+".
    for (const Case& c : {Case{"", "", "d41d8cd98f00b204e9800998ecf8427e"},
                          Case{"f", "Zg==", "8fa14cdd754f91cc6554c9e71929cce7"},
                          Case{"fo", "Zm8=", "eed807024939b808083f0031a56e9872"},
                          Case{"foobar", "Zm9vYmFy", "3858f62230ac3c915f300c664312c63f"},
                          Case{std::string("\0\xff\xfe", 3), "AP/+", "e9fa623fb6877bfc89247b3d6f7cf5fc"}}) {
        EXPECT_EQ(Base64::Encode(c.in), c.b64);
        std::string back;
        ASSERT_TRUE(Base64::Decode(c.b64, back));
        EXPECT_EQ(back, c.in);
        EXPECT_EQ(Digest::Md5Hex(c.in), c.md5);
    }
    std::string out;
    // Three characters are not a whole group of four; in the next line '!' is outside the
    // alphabet.
    EXPECT_FALSE(Base64::Decode("Zg=", out));
    EXPECT_FALSE(Base64::Decode("Z!==", out));
}

TEST_F(Device, ImagesRoundTripAndOversizedOnesAreRefused) {
    Image img;
    img.Reset(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Rows follow each other at four bytes a pixel, red first. Pixel (5, 5) starts at (5 *
            // 40 + 5) * 4 = byte 820.
            auto* p = &img.pixels()[(y * 40 + x) * 4];
            p[0] = x < 20 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 20 ? 0 : 255;
            p[3] = 255;
        }
    std::string png;
    ASSERT_TRUE(img.EncodePng(png));
    // A PNG file starts with a non-text byte, so the letters sit at positions 1 to 3.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    Image back;
    ASSERT_TRUE(back.Decode(png));
    EXPECT_EQ(back.width(), 40);
    // The packed value has red in the top byte and alpha in the lowest: opaque red on the left
    // half, opaque blue on the right.
    EXPECT_EQ(back.PixelAt(5, 5), 0xFF0000FFu);
    EXPECT_EQ(back.PixelAt(35, 5), 0x0000FFFFu);
    EXPECT_FALSE(back.Decode(png, 32)) << "wider than the bound";

    // A header claiming 100000 x 100000 is refused before anything is decoded.
    std::string bomb = png;
    // Width and height follow the 8-byte signature and the 8 bytes of chunk length and type, four
    // bytes each with the high byte first. 0x000186A0 is 100000.
    bomb.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    EXPECT_FALSE(back.Decode(bomb));
    EXPECT_TRUE(Log::Contains("Image :: refused a picture of 100000x100000"));
    EXPECT_FALSE(back.Decode("not a picture"));

    // The longer side is brought to the bound and the shape kept: 40 x 20 becomes 10 x 5.
    Image small = img.Fitted(10);
    EXPECT_EQ(small.width(), 10);
    EXPECT_EQ(small.height(), 5);
}

TEST_F(Device, GalleryPickerReturnsAFittedPng) {
    Gallery::SetFolder((dataDir / "Pictures").string());
    Image photo;
    photo.Reset(300, 150);
    ASSERT_TRUE(Files::CreateDirectory(Gallery::Folder()));
    ASSERT_TRUE(photo.SavePng(Gallery::Folder() + "/b-photo.png"));
    // Lies in the folder but must be missing from the list of pictures.
    Files::WriteBytes(Gallery::Folder() + "/notes.txt", "not a picture");
    ASSERT_TRUE(photo.SavePng(DataFolder::Path() + "/shot.png"));
    EXPECT_EQ(Gallery::Add(DataFolder::Path() + "/shot.png"), Gallery::Folder() + "/shot.png");
    EXPECT_EQ(Gallery::Pictures(), (std::vector<std::string>{"b-photo.png", "shot.png"}));

    std::vector<std::string> offered;
    Gallery::SetChooser([&](const std::string&, const std::vector<std::string>& files) {
        offered = files;
        // The chooser answers with an index into the offered files; 0 takes b-photo.png, and a
        // negative number means nothing was chosen.
        return 0;
    });
    // A start value that no pick produces, so a callback that never ran can be told from one given
    // an empty path.
    std::string got = "unset";
    Gallery::Pick("Photo", "kid.png", 100, [&](const std::string& p) { got = p; });
    EXPECT_EQ(offered.size(), 2u);
    ASSERT_EQ(got, DataFolder::Path() + "/kid.png");
    Image picked;
    ASSERT_TRUE(picked.LoadFile(got));
    // 300 x 150 fitted to 100 gives 100 x 50.
    EXPECT_EQ(picked.width(), 100);
    EXPECT_EQ(picked.height(), 50);

    Gallery::SetChooser([](const std::string&, const std::vector<std::string>&) { return -1; });
    Gallery::Pick("Photo", "kid.png", 100, [&](const std::string& p) { got = p; });
    EXPECT_EQ(got, "") << "cancelled";
    // The name would lead out of the data folder, so the pick has to end with an empty path and
    // write nothing.
    Gallery::Pick("Photo", "../escape.png", 100, [&](const std::string& p) { got = p; });
    EXPECT_EQ(got, "");
    EXPECT_FALSE(Files::Exists(dataDir.parent_path().string() + "/escape.png"));
}
