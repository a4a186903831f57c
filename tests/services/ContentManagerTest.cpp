#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/DataFolder.h"
#include "platform/device/DeviceLanguage.h"
#include "services/ContentManager.h"
#include "support/ContentFixture.h"

using namespace vl;
namespace fs = std::filesystem;

class ContentLookup : public ContentEngineTest {
protected:
    ContentManager& cm() { return ContentManager::Shared(); }
};

TEST_F(ContentLookup, RetriesInLowerCaseThenDecomposedWithOneWarningPerFailedName) {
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
    EXPECT_EQ(Log::Count("Load ressource of type TextAsset fail"), 1u) << "lower case without accent: one try";
}

TEST_F(ContentLookup, NamesNeverBecomePathsAndTextNeverReadsRecordings) {
    EXPECT_EQ(cm().Load<TextAsset>("../build"), nullptr);
    EXPECT_EQ(cm().Load<TextAsset>("/etc/passwd"), nullptr);
    // A recording named like a text asset is not a text asset.
    std::string rec = ConstantPath::getParentsSoundPath("papa", "wav");
    fs::create_directories(fs::path(rec).parent_path());
    std::ofstream(rec) << "RIFF";
    EXPECT_EQ(cm().Load<TextAsset>("papa"), nullptr);
    EXPECT_TRUE(cm().RecordedClipExists("papa", vl::AudioType::WAV));
    EXPECT_FALSE(cm().RecordedClipExists("papa", vl::AudioType::OGGVORBIS));
    EXPECT_EQ(cm().GetRecordedClipPath("papa", vl::AudioType::OGGVORBIS), "");
}

TEST_F(ContentLookup, PackPathsStayInsideTheirFolder) {
    std::string base = DataFolder::Path() + "/Bundles/Version3/";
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
    // A manifest whose "fr" list names one pack, made with tar as the content host would.
    fs::path src = dataDir / "packsrc";
    fs::create_directories(src / "services");
    std::ofstream(src / "services" / "maison.txt") << "from the pack";
    ContentValueData fr{"https://cdn.example/p/fr.pack", 2};
    std::string local = cm().GetLocalPath(fr);
    fs::create_directories(fs::path(local).parent_path());
    std::string cmd = "tar --format=ustar -cf '" + local + "' -C '" + src.string() + "' services/maison.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    auto m = std::make_shared<ContentManifestData>();
    m->android.emplace();
    m->android->normal.emplace();
    m->android->normal->fr = std::vector<ContentValueData>{fr};
    m->android->normal->es = std::vector<ContentValueData>{{"https://cdn.example/p/es.pack", 2}};
    m->android->hd = m->android->normal;  // the test screen is 800 pixels high
    cm().manifest = m;
    cm().SaveManifest();
    cm().manifest.reset();
    cm().LoadLocalManifest();
    ASSERT_NE(cm().manifest, nullptr);
    EXPECT_EQ(cm().CountAssetBundles(), 1);
    ASSERT_EQ(cm().assetBundles.size(), 1u);
    cm().LoadCachedAsset();
    EXPECT_EQ(cm().assetBundles.size(), 1u) << "reopening keeps each pack once";

    auto t = cm().Load<TextAsset>("maison");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), "from the pack");
    EXPECT_EQ(cm().ContentWaitingDownload(), nullptr);
    EXPECT_FALSE(cm().ShouldDownload()) << "download is off in this build";
}
