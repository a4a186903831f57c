/*
 * Checks how ContentManager finds assets by name in downloaded packs, in the build and among emoji
 * pictures, and how it maps pack addresses to local files. InstallPack builds a real pack and
 * loads it through a saved manifest, so the lookup tests go through the same steps as stored
 * content. The manager, the resource roots and the name bank are shared between callers, so tests
 * that change them reset or restore them, and the log history is cleared before warnings are
 * counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>

#include "platform/device/DataFolder.h"
#include "platform/device/DeviceLanguage.h"
#include "learner/NameProvider.h"
#include "learner/WordDB.h"
#include "platform/render/Texture.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "services/ContentManager.h"
#include "services/WordPictures.h"
#include "support/ContentFixture.h"

using namespace vl;
namespace fs = std::filesystem;

// Gives short access to the shared ContentManager and a way to install one pack; the tests that do
// not call InstallPack look in the build alone.
class ContentLookup : public ContentEngineTest {
protected:
    ContentManager& cm() { return ContentManager::Shared(); }
    // Stores one pack holding `files` (name with ending -> text), made with tar as the content
    // host would, lists it in a saved manifest for French and opens it through that manifest.
    ContentValueData InstallPack(const std::map<std::string, std::string>& files) {
        fs::path src = dataDir / "packsrc";
        std::string names;
        for (const auto& [name, text] : files) {
            fs::create_directories((src / name).parent_path());
            std::ofstream(src / name) << text;
            // Names are quoted and passed one by one, so the archive holds them relative to the
            // source folder, without the folder itself.
            names += " '" + name + "'";
        }
        // Version 2 is part of the local path, so the file must be written where GetLocalPath says
        // for this same address and version.
        ContentValueData fr{"https://cdn.example/p/fr.pack", 2};
        std::string local = cm().GetLocalPath(fr);
        fs::create_directories(fs::path(local).parent_path());
        std::string cmd = "tar --format=ustar -cf '" + local + "' -C '" + src.string() + "'" + names;
        // A failing tar is reported here, but the helper goes on and the lookup then fails too.
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        auto m = std::make_shared<ContentManifestData>();
        m->android.emplace();
        m->android->normal.emplace();
        m->android->normal->fr = std::vector<ContentValueData>{fr};
        // This Spanish pack is never stored, so reading the wrong language's list would leave a
        // pack missing.
        m->android->normal->es = std::vector<ContentValueData>{{"https://cdn.example/p/es.pack", 2}};
        m->android->hd = m->android->normal;  // the test screen is 800 pixels high
        cm().manifest = m;
        // Saved, dropped from memory and loaded again, so the manifest in use has really come from
        // disk and its packs are opened on the way.
        cm().SaveManifest();
        cm().manifest.reset();
        cm().LoadLocalManifest();
        return fr;
    }
};

TEST_F(ContentLookup, RetriesInLowerCaseThenDecomposedWithOneWarningPerFailedName) {
    // The build has this text under a lower-case name, so the first try misses and the second
    // finds it.
    auto text = cm().Load<TextAsset>("services/MAISON");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "plain");
    EXPECT_EQ(Log::Count("fail : services/MAISON"), 0u) << "a name found at a retry logs nothing";

    Log::ClearHistory();
    auto accent = cm().Load<TextAsset>("services/\xC3\xA9lan");  // precomposed é
    ASSERT_NE(accent, nullptr) << "found under the decomposed name";
    EXPECT_EQ(accent->text(), "accent");

    Log::ClearHistory();
    EXPECT_EQ(cm().Load<TextAsset>("services/absent"), nullptr);
    // The name is already lower case and has no accent, so both retries would repeat it and are
    // left out; a single warning remains.
    EXPECT_EQ(Log::Count("Load ressource of type TextAsset fail"), 1u) << "lower case without accent: one try";
}

TEST_F(ContentLookup, NamesNeverBecomePathsAndTextNeverReadsRecordings) {
    EXPECT_EQ(cm().Load<TextAsset>("../build"), nullptr);
    EXPECT_EQ(cm().Load<TextAsset>("/etc/passwd"), nullptr);
    // A recording named like a text asset is not a text asset.
    std::string rec = ConstantPath::getParentsSoundPath("papa", "wav");
    fs::create_directories(fs::path(rec).parent_path());
    // A recording does exist under this name, so the null result below shows that text lookups do
    // not search the recordings.
    std::ofstream(rec) << "RIFF";
    EXPECT_EQ(cm().Load<TextAsset>("papa"), nullptr);
    EXPECT_TRUE(cm().RecordedClipExists("papa", vl::AudioType::WAV));
    EXPECT_FALSE(cm().RecordedClipExists("papa", vl::AudioType::OGGVORBIS));
    // The path is empty when no recording of that type exists; the file here is a WAV.
    EXPECT_EQ(cm().GetRecordedClipPath("papa", vl::AudioType::OGGVORBIS), "");
}

TEST_F(ContentLookup, PackPathsStayInsideTheirFolder) {
    std::string base = DataFolder::Path() + "/Bundles/Version3/";
    // An accepted address loses its host and query, and the rest goes under the version's folder.
    // A refused one gives an empty path.
    struct Case { const char* url; std::string want; } cases[] = {
        {"https://cdn.example/packs/fr/words.pack", base + "packs/fr/words.pack"},
        {"https://cdn.example/packs/words.pack?sig=1", base + "packs/words.pack"},
        {"https://cdn.example/packs/../../DataFile.xml", ""},
        {"https://cdn.example/packs//x", ""},
        {"https://cdn.example/a\\b", ""},
        {"http://cdn.example/packs/words.pack", ""},
        {"packs/words.pack", ""},
        {"https://cdn.example", ""},
    };
    for (const auto& c : cases) {
        ContentValueData v{c.url, 3};
        EXPECT_EQ(cm().GetLocalPath(v), c.want) << c.url;
    }
}

TEST_F(ContentLookup, FrenchReadsItsOwnListAndPacksAreSearchedFirst) {
    // A manifest whose "fr" list names one pack.
    InstallPack({{"services/maison.txt", "from the pack"}});
    ASSERT_NE(cm().manifest, nullptr);
    EXPECT_EQ(cm().CountAssetBundles(), 1);
    ASSERT_EQ(cm().assetBundles.size(), 1u);
    // The packs are already open from InstallPack; opening them again must not add a second entry.
    cm().LoadCachedAsset();
    EXPECT_EQ(cm().assetBundles.size(), 1u) << "reopening keeps each pack once";

    // The pack stores the file under services/, yet it is found by its bare name.
    auto t = cm().Load<TextAsset>("maison");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), "from the pack");
    // The one listed French pack is on the device, so nothing waits to be fetched.
    EXPECT_EQ(cm().ContentWaitingDownload(), nullptr);
    EXPECT_FALSE(cm().ShouldDownload()) << "download is off in this build";
}

TEST_F(ContentLookup, TheMissWarningNamesTheAssetType) {
    struct Case {
        // Each loader is wrapped in a function so that lookups of different types can share one
        // table.
        std::function<bool()> load;
        const char* warning;
    } cases[] = {
        {[&] { return cm().Load<TextAsset>("absent") != nullptr; }, "of type TextAsset fail : absent"},
        {[&] { return cm().Load<AudioClip>("absent") != nullptr; }, "of type AudioClip fail : absent"},
        {[&] { return cm().Load<Texture>("absent") != nullptr; }, "of type Texture fail : absent"},
        {[&] { return cm().Load<Template>("Prefabs/absent") != nullptr; }, "of type Template fail : Prefabs/absent"},
    };
    for (const auto& c : cases) {
        Log::ClearHistory();
        EXPECT_FALSE(c.load());
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, std::string("ContentManager :: Load ressource ") + c.warning))
            << c.warning;
    }
}

TEST_F(ContentLookup, TheWordDatabaseAndTheNameBankComeThroughTheLookupPacksFirst) {
    const char* words = "<WordDB><words><item><word>pack</word><start>p</start><syllabs><item>pack</item></syllabs>"
                        "<vowels><item>a</item></vowels></item></words></WordDB>";
    const char* names = "<NameBank><Names><Name Key=\"Zia\"><Gender>F</Gender><AudioName>zia</AudioName></Name>"
                        "</Names></NameBank>";
    InstallPack({{"WordData.xml", words}, {"NameData.xml", names}});
    ASSERT_EQ(cm().assetBundles.size(), 1u);
    auto db = WordDB::Load();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->words.size(), 1u);
    EXPECT_EQ(db->words[0]->word, "pack") << "the pack wins over the build's database";
    // The name bank is kept once loaded, so it is dropped before the check to read from the pack,
    // and again afterwards so that the next part loads it afresh.
    NameProvider::ResetShared();
    ASSERT_NE(NameProvider::Shared(), nullptr);
    EXPECT_EQ(NameProvider::Shared()->GetAudioName("Zia"), "zia");
    NameProvider::ResetShared();

    // Without the pack, a build that only has the names in lower case is found at the retry.
    cm().manifest.reset();
    // Both the manifest and the open packs are cleared; otherwise the pack would still answer
    // before the build.
    cm().assetBundles.clear();
    fs::path lower = dataDir / "lower";
    fs::create_directories(lower);
    std::ofstream(lower / "worddata.xml") << words;
    // The roots are shared by the whole process, so they are kept for the end. The checks in
    // between are EXPECTs, which carry on after a failure, so the restore is still reached.
    const std::vector<std::string> roots = Resources::Roots();
    Resources::SetRoots({lower.string()});
    // Drops assets already loaded from the earlier roots, which could otherwise answer in place of
    // the new folder.
    Resources::UnloadAll();
    Log::ClearHistory();
    EXPECT_NE(WordDB::Load(), nullptr);
    EXPECT_FALSE(Log::Contains("fail : WordData"));
    // The new folder holds just the word file, so the name bank fails under both spellings and
    // each failed name logs its own warning.
    EXPECT_EQ(NameProvider::Shared(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "ContentManager :: Load ressource of type TextAsset fail : namedata"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "ContentManager :: Load ressource of type TextAsset fail : NameData"));
    Resources::SetRoots(roots);
    Resources::UnloadAll();
}

TEST_F(ContentLookup, AWordWithoutADrawnPictureIsItsEmojiDrawnOnceAsATexture) {
    WordPictures::Reload();
    auto papa = cm().Load<Texture>("papa");
    ASSERT_NE(papa, nullptr) << "papa is illustrated by its emoji";
    EXPECT_GT(papa->width(), 0);
    // Compares pointers: the same texture object must come back, not an equal one drawn again.
    EXPECT_EQ(cm().Load<Texture>("papa"), papa) << "drawn once, then the same texture";
    EXPECT_EQ(cm().Load<Texture>("Papa"), papa) << "found at the lower-case retry";
    EXPECT_NE(cm().Load<Texture>("boy"), nullptr) << "a picture of the table's own section";
    EXPECT_NE(cm().Load<Texture>("boy"), papa);
    EXPECT_EQ(WordPictures::EmojiFor("boy"), "") << "and no word of the database";
    EXPECT_NE(WordPictures::OtherEmoji("girl"), "");

    // A drawn picture of the same name, in the build or a pack, comes first.
    auto drawn = Texture::Create(4, 4);
    // Registered after the emoji texture was already drawn and handed out, so the drawn picture
    // must win over that kept texture too.
    Resources::Register<Texture>("papa", drawn);
    EXPECT_EQ(cm().Load<Texture>("papa"), drawn);
    Log::ClearHistory();
    EXPECT_EQ(cm().Load<Texture>("xylophone-rouge"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "of type Texture fail : xylophone-rouge"));
}
