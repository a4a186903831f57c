// The shipped localised texts, font templates, first-name bank and guest
// profile, read by the game's own readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "BuildConfig.h"
#include "learner/KidData.h"
#include "learner/KidState.h"
#include "learner/NameBank.h"
#include "platform/scene/Resources.h"
#include "services/AppSettings.h"
#include "services/LocalizationManager.h"

namespace fs = std::filesystem;

namespace {

// This must stay above kSources, which is computed from it: constants of one file are initialised
// in the order they are written.
const fs::path kAssets = VELLORAM_ASSETS_DIR;
const fs::path kSources = kAssets.parent_path() / "src";
const char* const kFamilies[] = {"TovrinModuleLocalizedText", "GameLocalizedText"};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every text key the code and the shipped scenes ask for: the keys given
// to GetLocalizableString in the sources, and the key fields of the
// localised-text components of scenes and templates.
std::set<std::string> KeysAskedFor() {
    std::set<std::string> keys;
    // Only a key written as a literal first argument is found:
    // GetLocalizableString("account.kidName") gives account.kidName, while a key held in a
    // variable is not seen. Spaces and line breaks before the quote are allowed.
    const std::regex call(R"(GetLocalizableString\(\s*"([^"]+)\")");
    for (const auto& e : fs::recursive_directory_iterator(kSources)) {
        auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        // The match iterators point into this string, so it has to be a named variable that
        // outlives the loop.
        std::string text = ReadAll(e.path());
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) keys.insert((*it)[1]);
    }
    // A key is at least two parts joined by dots, the first beginning with a letter.
    // "popupScreen.listen" matches, while a plain word or a sentence with spaces does not, so
    // other string fields of the component are left out.
    const std::regex key(R"(^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z0-9_]+)+$)");
    for (const char* folder : {"scenes", "Prefabs"}) {
        // The directory iterator throws on a folder that does not exist, so a missing one is
        // passed over first.
        if (!fs::exists(kAssets / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kAssets / folder)) {
            if (e.path().extension() != ".json") continue;
            // With exceptions turned off, a file that does not parse gives a discarded value. That
            // is neither object nor array, so the walk adds nothing for it.
            nlohmann::json j = nlohmann::json::parse(ReadAll(e.path()), nullptr, false);
            // The walk is a std::function because it calls itself, going down through every object
            // and array so that components are found at any depth.
            std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
                // The object test has to come first, because value() throws on anything that is
                // not an object.
                if (n.is_object() && n.value("type", "").rfind("Localized", 0) == 0 && n.contains("fields"))
                    for (const auto& [name, v] : n["fields"].items())
                        if (v.is_string() && std::regex_match(v.get<std::string>(), key)) keys.insert(v.get<std::string>());
                if (n.is_structured())
                    for (const auto& c : n) walk(c);
            };
            walk(j);
        }
    }
    return keys;
}

// key -> text of one text file, read as the game reads it (one entry per ValuesData).
std::map<std::string, std::string> Entries(const std::string& family, const std::string& code, std::string* error) {
    std::map<std::string, std::string> out;
    pugi::xml_document doc;
    // The path is built from family and language code, for example Texts/GameLocalizedText/fr.xml.
    fs::path p = kAssets / "Texts" / family / (code + ".xml");
    if (!doc.load_file(p.c_str())) {
        *error = p.string() + " does not read";
        return out;
    }
    // A file without the LanguageData root yields no children and so an empty map, which the
    // callers must check for themselves.
    for (auto v : doc.child("LanguageData").children("ValuesData")) {
        std::string k = v.attribute("Key").value();
        // emplace keeps the first text of a repeated key and reports the second. The error holds
        // one message, so a later repeat replaces an earlier one.
        if (!out.emplace(k, v.text().get()).second) *error = p.string() + ": " + k + " twice";
    }
    return out;
}

std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (auto lang : AppSettings::availableLanguage()) codes.push_back(AppSettings::LanguageSystemToString(lang));
    return codes;
}

// The asset index over the shipped folders alone, for the length of a test.
class ShippedAssets : public ::testing::Test {
protected:
    // The roots are saved while the fixture is being constructed, which is before SetUp replaces
    // them.
    std::vector<std::string> savedRoots = vl::Resources::Roots();
    void SetUp() override {
        vl::Resources::SetRoots({VELLORAM_ASSETS_DIR, VELLORAM_GENERATED_ASSETS_DIR});
        // The texts are reloaded after the roots change, never before, so that they come from the
        // new roots.
        LocalizationManager::Shared().Reload();
    }
    void TearDown() override {
        // Roots and texts outlive the fixture, so both are put back in the same order for the
        // tests that follow in this process.
        vl::Resources::SetRoots(savedRoots);
        LocalizationManager::Shared().Reload();
    }
};

TEST_F(ShippedAssets, EveryKeyTheGameAsksForHasAFrenchAndAnEnglishText) {
    std::set<std::string> keys = KeysAskedFor();
    EXPECT_TRUE(keys.count("account.kidName")) << "the key collection found nothing in the sources";
    for (const auto& key : keys) {
        // A key without a text comes back unchanged from the manager, so a result equal to the key
        // means that the text is missing.
        EXPECT_NE(LocalizationManager::Shared().GetLocalizableString(key, "fr"), key) << key << " has no French text";
        std::string error;
        bool english = false;
        // English is looked up in the files themselves, because the manager could answer with the
        // French text and hide the gap. It is enough that one of the two families holds the key.
        for (const char* f : kFamilies) english = english || Entries(f, "en", &error).count(key);
        EXPECT_TRUE(english) << key << " has no English text";
    }
}

TEST_F(ShippedAssets, EveryTextFileReadsAndFrenchAndEnglishHoldEveryKey) {
    for (const char* family : kFamilies) {
        // This gathers the keys of all languages in the family, so a key found only in the German
        // file must still exist in French and English.
        std::set<std::string> all;
        std::map<std::string, std::map<std::string, std::string>> byCode;
        for (const auto& code : Codes()) {
            std::string error;
            byCode[code] = Entries(family, code, &error);
            EXPECT_TRUE(error.empty()) << error;
            EXPECT_FALSE(byCode[code].empty()) << family << "/" << code << " holds no text";
            for (const auto& [k, v] : byCode[code]) {
                all.insert(k);
                EXPECT_FALSE(v.empty()) << family << "/" << code << ": " << k;
            }
        }
        for (const auto& k : all) {
            // If a language were not among the codes, the index operator would create an empty map
            // here, and each key would be reported as missing.
            EXPECT_TRUE(byCode["fr"].count(k)) << family << ": " << k << " missing in French";
            EXPECT_TRUE(byCode["en"].count(k)) << family << ": " << k << " missing in English";
        }
    }
    // a key the other slots lack shows the French text, never the key
    EXPECT_EQ(LocalizationManager::Shared().GetLocalizableString("popupScreen.listen", "de"), "Écouter");
    // This key has a German text of its own, which must win over the French one.
    EXPECT_EQ(LocalizationManager::Shared().GetLocalizableString("account.kidName", "de"), "Kind");
}

TEST_F(ShippedAssets, EveryRoleHasAFontTemplateInEveryLanguageWhoseFilesAreInstalled) {
    for (const char* role : {"HeaderFont", "TextFont", "TutorielFont"}) {
        for (auto lang : AppSettings::availableLanguage()) {
            std::string key = LocalizationManager::GetLocalizedFontKey(role, lang);
            SCOPED_TRACE(std::string(role) + " " + AppSettings::LanguageSystemToString(lang) + " " + key);
            std::string file = vl::Resources::FindFile(key, {"json"});
            // This stops the test before an empty path is opened and parsed.
            ASSERT_FALSE(file.empty());
            nlohmann::json j = nlohmann::json::parse(ReadAll(file), nullptr, false);
            // contains() is false on a value that did not parse, so a broken template fails here
            // and does not throw in the lines below.
            ASSERT_TRUE(j.contains("font") && j["font"].contains("files"));
            EXPECT_GT(j["font"].value("size", 0), 0);
            ASSERT_FALSE(j["font"]["files"].empty());
            // Each font path is tested as it is written in the template, so a relative one would
            // depend on the working directory.
            for (const auto& f : j["font"]["files"]) EXPECT_TRUE(fs::exists(f.get<std::string>())) << f;
        }
    }
}

TEST(ShippedProfiles, TheFirstNameBankReadsWithGendersAndUniqueKeys) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / "NameData.xml").c_str()));
    NameBank bank;
    ASSERT_TRUE(bank.ReadXml(doc.child(NameBank::XML_ROOT)));
    bank.ConvertToDictionnary();
    EXPECT_GE(bank.names.size(), 150u);
    // Equal sizes mean that no key was lost: with 150 names of which two share a key, the
    // dictionary would hold 149.
    EXPECT_EQ(bank.data.size(), bank.names.size()) << "a key is listed twice";
    std::map<Gender, int> genders;
    for (const auto& n : bank.names) {
        ++genders[n.GetGender()];
        EXPECT_FALSE(n.GetAudioName().empty()) << n.key;
    }
    EXPECT_GT(genders[Gender::MALE], 50);
    EXPECT_GT(genders[Gender::FEMELLE], 50);
    EXPECT_GT(genders[Gender::BOTH], 3);
    ASSERT_TRUE(bank.data.count("Léa"));
    EXPECT_EQ(bank.data.at("Léa")->GetGender(), Gender::FEMELLE);
}

TEST(ShippedProfiles, TheGuestIsPiloWithAFreshProgressAndDatabaseWords) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / "DataFileGuest.xml").c_str()));
    KidData guest;
    ASSERT_TRUE(guest.ReadXml(doc.child(KidData::XML_ROOT)));
    EXPECT_EQ(guest.firstname, std::optional<std::string>("Pilo"));
    // The state is read through a pointer in all the checks that follow, so the test cannot go on
    // without it.
    ASSERT_TRUE(guest.state);
    EXPECT_EQ(guest.state->rewardGold, 1);
    EXPECT_FALSE(guest.state->HasBoughtFirstName);
    std::set<std::string> inBox;
    for (const auto& w : guest.state->WordBox()) inBox.insert(w->Text());
    EXPECT_TRUE(inBox.count("papa") && inBox.count("maman"));

    pugi::xml_document words;
    ASSERT_TRUE(words.load_file((kAssets / "WordData.xml").c_str()));
    std::set<std::string> database;
    for (auto item : words.child("WordDB").child("words").children("item")) database.insert(item.child_value("word"));
    // Each word in the guest's box must also be a word of the shipped database, so the profile
    // cannot refer to one that was removed from it.
    for (const auto& w : inBox) EXPECT_TRUE(database.count(w)) << w;
}

}  // namespace
