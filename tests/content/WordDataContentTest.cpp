// The shipped word database, read by the game's own reader and played through
// the game's own word rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "learner/WordProvider.h"
#include "learner/WordText.h"
#include <utf8proc.h>

#include "BuildConfig.h"
#include "content/WordCoverage.h"
#include "learner/NameBank.h"
#include "learner/NameProvider.h"
#include "learner/StatisticsLists.h"
#include "learner/WordDB.h"
#include "services/AppSettings.h"

namespace {

std::string AssetPath(const std::string& rel) { return std::string(VELLORAM_ASSETS_DIR) + "/" + rel; }

// Read from the source tree itself, so no test's fixture folder can stand in for it.
std::shared_ptr<WordDB> ShippedWords() {
    pugi::xml_document doc;
    // A missing or malformed file gives a null pointer rather than an empty database, so SetUp
    // stops with its own message instead of letting the loops below pass over no words at all.
    if (!doc.load_file(AssetPath("WordData.xml").c_str())) return nullptr;
    auto db = std::make_shared<WordDB>();
    if (!db->ReadXml(doc.child(WordDB::XML_ROOT))) return nullptr;
    return db;
}

// Every call parses the file again and hands over sole ownership. A caller may therefore move the
// bank into a NameProvider, as NeededClips does, while another caller still holds its own.
std::unique_ptr<NameBank> ShippedNames() {
    pugi::xml_document doc;
    if (!doc.load_file(AssetPath("NameData.xml").c_str())) return nullptr;
    auto bank = std::make_unique<NameBank>();
    if (!bank->ReadXml(doc.child(NameBank::XML_ROOT))) return nullptr;
    bank->ConvertToDictionnary();
    return bank;
}

// With exceptions off, a missing or malformed file yields a discarded value instead of throwing.
// contains() is false on such a value, so the ASSERT that follows each read is what reports the
// unreadable file.
nlohmann::json ReadJson(const std::string& rel) {
    std::ifstream in(AssetPath(rel));
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

// Folds case and composes accents, so that "É", "é" and "e" followed by a combining accent all
// compare equal byte for byte. Plain ASCII lowercasing would leave the accented capitals of French
// words alone.
std::string Lower(const std::string& s) {
    utf8proc_uint8_t* folded = nullptr;
    utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(s.c_str()), 0, &folded,
                                      static_cast<utf8proc_option_t>(UTF8PROC_NULLTERM | UTF8PROC_STABLE |
                                                                     UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    // A negative length is an error code, for example on invalid UTF-8, and the text is then
    // returned unchanged. The library allocates the buffer with malloc, so it must go back through
    // free, which accepts the null left by a failure.
    std::string out = n >= 0 ? std::string(reinterpret_cast<char*>(folded), static_cast<size_t>(n)) : s;
    std::free(folded);
    return out;
}

class WordDataContent : public ::testing::Test {
protected:
    std::shared_ptr<WordDB> db = ShippedWords();
    void SetUp() override { ASSERT_TRUE(db) << "assets/WordData.xml does not read"; }

    WordDataPtr Find(const std::string& text) const {
        // The comparison is exact, case and accents included. First names are passed over, so a
        // name spelt like the wanted text cannot stand in for the word; null means that no
        // ordinary word matches.
        for (const auto& w : db->words)
            if (w->Text() == text && !w->firstName) return w;
        return nullptr;
    }
};

TEST_F(WordDataContent, EveryRoundOfEveryExerciseAndTheStoreCanBeFilled) {
    // The floor catches a file that still parses but has lost a large part of its entries.
    EXPECT_GE(db->words.size(), 400u);
    std::vector<std::string> problems = content::WordCoverage(db).Run();
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Taking out words a round needs must make the checker name that round.
TEST_F(WordDataContent, RemovingTheWordsARoundNeedsIsReported) {
    struct Case {
        const char* removed;
        std::function<bool(const WordData&)> remove;
        const char* reported;
    };
    // The initial is an optional, and comparing an empty one with "z" is simply false, so records
    // without an initial stay in. The sound predicate dereferences its list and therefore has to
    // test it first.
    const Case cases[] = {
        {"words of z but one", [](const WordData& w) { return w.start == "z" && w.Text() != "zèbre"; },
         "exercise 2 letter z"},
        {"two-syllable words of z", [](const WordData& w) { return w.start == "z" && w.validForEx5; },
         "exercise 5 syllables of z"},
        {"the one word of vu", [](const WordData& w) { return w.Text() == "vue"; }, "exercise 6: no word begins with vu"},
        {"words with the sound elle", [](const WordData& w) { return w.sounds && std::count(w.sounds->begin(), w.sounds->end(), "elle"); },
         "exercise 4 sound elle"},
        {"illustrated words of f", [](const WordData& w) { return w.start == "f" && w.illustrated; }, "store letter f"},
    };
    for (const auto& c : cases) {
        // The reduced database shares the records of the shipped one; only its list of pointers is
        // shorter. Each case starts again from the full list, so removals do not add up from one
        // case to the next.
        auto cut = std::make_shared<WordDB>();
        for (const auto& w : db->words)
            if (!c.remove(*w)) cut->words.push_back(w);
        std::vector<std::string> problems = content::WordCoverage(cut, 2).Run();
        // One cut may break several rounds at once, so the expected text only has to occur inside
        // one of the reported problems. Other reports are tolerated and are printed if the
        // expected one is absent.
        bool named = std::any_of(problems.begin(), problems.end(),
                                 [&](const std::string& p) { return p.find(c.reported) != std::string::npos; });
        EXPECT_TRUE(named) << "without the " << c.removed << ":" << Join(problems);
    }
}

// Exercise 3 judges by letters where the word sets judge by the lists: the
// two must agree for every word it can play.
TEST_F(WordDataContent, TheVowelListsOfExercise3AgreeWithTheLetters) {
    const std::vector<std::string> vowels = WordProvider::GetListVowel();
    for (const auto& w : db->words) {
        if (!w->validForEx3) continue;
        const std::string text = w->Text();
        // A record without the list counts as not listing the vowel, so the lambda can be given
        // either optional as it is.
        auto listed = [](const WordData::TextList& l, const std::string& v) {
            return l && std::find(l->begin(), l->end(), v) != l->end();
        };
        for (const std::string& v : w->vowels.value_or(std::vector<std::string>{})) {
            EXPECT_NE(text.find(v), std::string::npos) << text << " lists " << v;
            bool inSyllab = false;
            // A word without a syllable list is treated as one syllable. The check is stricter
            // than the search in the whole text: if "ou" were listed for a word cut as "lo" and
            // "up", the text would hold it but no syllable would.
            for (const std::string& s : w->syllabs.value_or(std::vector<std::string>{text})) inSyllab |= s.find(v) != std::string::npos;
            EXPECT_TRUE(inSyllab) << text << ": no syllable holds " << v;
        }
        // This is the opposite direction: a vowel visible in the spelling has to be either listed
        // or banned. The search is by substring, so when one vowel on offer is contained in a
        // longer one, a word showing the longer one must account for both.
        for (const std::string& v : vowels)
            if (text.find(v) != std::string::npos)
                EXPECT_TRUE(listed(w->vowels, v) || listed(w->bannedVowels, v)) << text << " holds " << v << " unlisted";
    }
}

TEST_F(WordDataContent, EveryRecordIsWholeAndConsistent) {
    std::set<std::string> seen;
    for (const auto& w : db->words) {
        const std::string text = w->Text();
        SCOPED_TRACE(text);
        EXPECT_TRUE(seen.insert(text).second) << "listed twice";
        // The lines below dereference these lists, so an absent one ends the whole test here. The
        // records after it are not looked at until it is repaired; an empty list is accepted.
        ASSERT_TRUE(w->vowels && w->bannedVowels && w->syllabs && w->audioSyllabs && w->sounds && w->bannedSounds);
        std::string spelt;
        for (const auto& s : *w->syllabs) spelt += s;
        // The syllables put together must give back the word. Both sides are folded because the
        // syllables may differ from the word in case, for instance where a capitalised first name
        // has syllables in small letters.
        EXPECT_EQ(Lower(spelt), Lower(text));
        EXPECT_EQ(w->audioSyllabs->size(), w->syllabs->size());
        ASSERT_TRUE(w->start && !w->start->empty());
        // rfind with position 0 can only match at the very beginning, which makes it a prefix
        // test. Only the text is folded, so the initial itself has to be stored in folded form: a
        // capital "A" would fail even for a word starting with that letter.
        EXPECT_EQ(Lower(text).rfind(*w->start, 0), 0u) << "initial " << *w->start;
        EXPECT_TRUE(w->validForEx1);
        // A first name may serve exercise 1 and no other.
        if (w->firstName) {
            EXPECT_FALSE(w->validForEx2 || w->validForEx3 || w->validForEx4 || w->validForEx5 || w->validForEx6);
        }
        // An item that is both listed and banned would make the same word right and wrong for one
        // question, so each pair of lists must be disjoint.
        for (const auto& v : *w->vowels) EXPECT_FALSE(std::count(w->bannedVowels->begin(), w->bannedVowels->end(), v)) << v;
        for (const auto& s : *w->sounds) EXPECT_FALSE(std::count(w->bannedSounds->begin(), w->bannedSounds->end(), s)) << s;
        if (w->validForEx5) EXPECT_EQ(w->syllabs->size(), 2u);
    }
}

TEST_F(WordDataContent, TheWordsTheSettingsNameAreThereWithTheirItem) {
    // Find skips first names, so these two settings must name ordinary word records.
    for (const char* key : {"daddy", "mommy"}) EXPECT_TRUE(Find(AppSettings::SpecificText(key))) << key;
    auto vowels = WordProvider::GetListVowel();
    for (size_t i = 0; i < vowels.size(); ++i) {
        // The setting keys count from 1 while the vowel list counts from 0: index 0 reads
        // "exampleword1". Reordering the vowels therefore means renumbering the examples as well.
        std::string example = AppSettings::SpecificText("exercise3level1.exampleword" + std::to_string(i + 1));
        WordDataPtr w = Find(example);
        ASSERT_TRUE(w) << example;
        EXPECT_TRUE(std::count(w->vowels->begin(), w->vowels->end(), vowels[i])) << example << " " << vowels[i];
    }
    auto sounds = WordProvider::GetListSoundDisplay();
    auto examples = WordProvider::GetExampleSounds();
    // The two lists are matched by position, so a difference in length has to stop the test before
    // the loop indexes one with the other's range.
    ASSERT_EQ(sounds.size(), examples.size());
    for (size_t i = 0; i < sounds.size(); ++i) {
        WordDataPtr w = Find(examples[i]);
        ASSERT_TRUE(w) << examples[i];
        EXPECT_TRUE(std::count(w->sounds->begin(), w->sounds->end(), sounds[i])) << examples[i] << " " << sounds[i];
    }
}

TEST_F(WordDataContent, IllustratedWordsAndOnlyThoseHaveAPicture) {
    nlohmann::json table = ReadJson("pictures/WordPictures.json");
    ASSERT_TRUE(table.contains("pictures"));
    const auto& pictures = table["pictures"];
    std::set<std::string> illustrated;
    for (const auto& w : db->words)
        if (w->illustrated) {
            illustrated.insert(w->Text());
            // The order of the two conditions matters: on a const JSON object, operator[] with an
            // absent key is undefined, so contains has to be asked first.
            EXPECT_TRUE(pictures.contains(w->Text()) && !pictures[w->Text()].get<std::string>().empty()) << w->Text();
        }
    // Together with the loop above this makes the two sets equal: no illustrated word lacks a
    // picture, and no picture belongs to a word that is not marked illustrated.
    for (const auto& [word, emoji] : pictures.items()) EXPECT_TRUE(illustrated.count(word)) << word;
    // If the section itself is absent, operator[] on this non-const table inserts a null, in which
    // nothing is contained, so each character is reported by name rather than the test crashing.
    for (const char* c : {"squirrel", "beaver", "bird", "caterpillar", "worm"}) EXPECT_TRUE(table["characters"].contains(c)) << c;
    // Things that are no database word have a section of their own and mark nothing illustrated.
    ASSERT_TRUE(table.contains("others"));
    for (const char* o : {"boy", "girl", "coin"}) EXPECT_TRUE(table["others"].contains(o)) << o;
    for (const auto& [name, emoji] : table["others"].items()) {
        // Both lookups are needed: the first finds a clash inside the picture table, the second
        // also finds a database word that has no picture.
        EXPECT_FALSE(pictures.contains(name)) << name;
        EXPECT_FALSE(Find(name)) << name << " is a database word";
    }
}

// Every clip the game asks for by name has a voice script, and, once the
// voices are built, a real clip.
class VoiceContent : public WordDataContent {
protected:
    // Clip names gathered from the four voice files. A name that occurs in several files is kept
    // once, and the tests ask only whether it is present.
    std::set<std::string> scripted;
    void SetUp() override {
        // A fatal failure in the base SetUp returns from that function only, so the scripts are
        // still read here. googletest then skips the test body, which keeps a null database from
        // being dereferenced there.
        WordDataContent::SetUp();
        for (const char* f : {"Words", "Letters", "Sounds", "Talk"}) {
            nlohmann::json j = ReadJson(std::string("voices/") + f + ".json");
            ASSERT_TRUE(j.contains("voices")) << f;
            // The key is the clip's name and the value holds its texts by language. A clip with
            // texts in other languages but none in French does not count as scripted.
            for (const auto& [key, texts] : j["voices"].items())
                if (texts.contains("fr")) scripted.insert(key);
        }
    }
    // Collects the clip names the exercises can ask for, from the database, the settings and the
    // fixed lists. Duplicates are left in, because the caller only looks each one up.
    std::vector<std::string> NeededClips() const {
        auto bank = ShippedNames();
        NameProvider names(std::move(bank));
        std::vector<std::string> needed;
        for (const auto& w : db->words) {
            needed.push_back(names.GetAudioName(w->Text()));
            for (const auto& s : *w->audioSyllabs) needed.push_back(s);
        }
        std::stringstream groups(AppSettings::SpecificText("exercise5.syllabs"));
        // The setting holds groups separated by semicolons, and each group is expanded into its
        // syllables by the provider. A trailing semicolon adds no empty group, since getline fails
        // once nothing is left to read.
        for (std::string g; std::getline(groups, g, ';');)
            for (const auto& s : WordProvider::RecoverSyllabsFromGroup(g)) needed.push_back(s);
        for (const auto& l : StatisticsLists::G3Letters()) needed.push_back(l);
        for (const auto& v : WordProvider::GetListVowel()) needed.push_back(v);
        for (const auto& s : WordProvider::GetListSound()) needed.push_back(s);
        return needed;
    }
};

TEST_F(VoiceContent, EveryWordSyllableLetterSoundAndNameHasAVoiceScript) {
    auto bank = ShippedNames();
    ASSERT_TRUE(bank);
    EXPECT_GE(bank->names.size(), 150u);
    // Names from the bank are checked apart from the needed clips, because those are built from
    // the word database and would miss a name that has no word record.
    for (const auto& n : bank->names) EXPECT_TRUE(scripted.count(n.GetAudioName())) << n.key;
    for (const auto& key : NeededClips()) EXPECT_TRUE(scripted.count(key)) << key;
}

// Exercise 6 says a word's first two letters ("syllab") and its second letter ("vowel").
TEST_F(VoiceContent, EveryExercise6WordHasItsBeginningAndItsSecondLetter) {
    int words = 0;
    for (const auto& w : db->words) {
        if (!w->validForEx6) continue;
        ++words;
        // For "vue" the two clips are "vu" and "u". The pieces are cut with WordText and not with
        // std::string::substr, which counts bytes and would split a letter such as "è".
        EXPECT_TRUE(scripted.count(WordText::Substring(w->Text(), 0, 2))) << w->Text();
        EXPECT_TRUE(scripted.count(WordText::CharacterAt(w->Text(), 1))) << w->Text();
    }
    // Guards against a loop that skipped nearly everything: if the exercise 6 marks were lost, the
    // checks above would pass without having tested a word.
    EXPECT_GT(words, 100);
}

TEST_F(VoiceContent, EveryScriptedClipWasMadeWhenTheVoicesAreBuilt) {
    std::ifstream listing(std::string(VELLORAM_GENERATED_ASSETS_DIR) + "/VoiceClips.txt");
    // Only the existence of the listing is used, as the sign that the voices were built; its
    // content is not read. Without it the test is skipped rather than failed.
    if (!listing) GTEST_SKIP() << "the voices were not built (espeak-ng or sox missing)";
    for (const auto& key : scripted) {
        // The stream is opened at its end, so tellg gives the file size directly.
        std::ifstream clip(std::string(VELLORAM_GENERATED_ASSETS_DIR) + "/" + key + ".wav", std::ios::binary | std::ios::ate);
        ASSERT_TRUE(clip) << key;
        // The limit is a 44-byte WAV header plus a twentieth of a second of 16-bit mono samples at
        // 44100 Hz: 44 + 4410 = 4454 bytes, and the clip must be larger than that.
        EXPECT_GT(static_cast<long>(clip.tellg()), 44 + 2 * 44100 / 20) << key << " is shorter than 50 ms";
    }
}

}  // namespace

// Exercise 4 judges a word by its sound list where it places words and by its
// letters where the glass looks: both must say the same of every word.
TEST_F(WordDataContent, EveryExercise4WordListsTheSoundsItsLettersShowAndNoOther) {
    const auto sounds = WordProvider::GetListSound();
    // Faults are collected rather than asserted one by one, so a single run lists all the words to
    // correct.
    std::vector<std::string> faults;
    for (const auto& w : db->words) {
        if (!w->validForEx4) continue;
        const std::string text = Lower(w->Text());
        auto has = [](const std::optional<std::vector<std::string>>& list, const std::string& s) {
            return list && std::count(list->begin(), list->end(), s) > 0;
        };
        if (w->sounds)
            for (const auto& s : *w->sounds)
                if (text.find(s) == std::string::npos) faults.push_back(w->Text() + " lists " + s + " but does not show it");
        // A sound that shows in the letters but is not heard as such belongs in the banned list,
        // which is why either list satisfies the check. A word whose letters contain "elle", when
        // that sound is on offer, must therefore mention it in one of the two.
        for (const auto& s : sounds)
            if (text.find(s) != std::string::npos && !has(w->sounds, s) && !has(w->bannedSounds, s))
                faults.push_back(w->Text() + " shows " + s + " but neither lists nor bans it");
    }
    EXPECT_TRUE(faults.empty()) << Join(faults);
}
