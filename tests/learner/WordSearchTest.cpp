/*
 * Checks how words are searched in the database and in the child's box. A table drives one test
 * per filter rule, each with a word that passes and one that fails; the tests after it cover
 * counts, sources, priorities and the selected word. The fixture starts each test with an empty
 * database, an empty box and a fixed seed. Where the order is partly random, a test reseeds in a
 * loop and checks what must hold for each seed instead of one exact list.
 */
#include <gtest/gtest.h>

#include "WordFixture.h"

using namespace wordfixture;

namespace {

// One filter rule as data. The table fills the members by position, so their order matters. An
// empty setter leaves its word or template plain, and an empty optional, a 0 or an empty banned
// list means that the rule is not applied.
struct RuleCase {
    const char* name;
    std::function<void(WordData&)> pass;  // the candidate that passes
    std::function<void(WordData&)> fail;  // the one that does not
    std::function<void(WordData&)> asked;  // the template
    std::optional<std::string> forbiddenVowel;
    std::optional<Texts> forbiddenStart;
    std::optional<std::string> forbiddenSound;
    int nbSyllabs = 0;
    std::vector<BannedCharacter> banned;
    WordSource source = WordSource::ALL;
};

class SearchRuleTest : public WordRulesTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(SearchRuleTest, KeepsTheMatchAndDropsTheOther) {
    const RuleCase& c = GetParam();
    auto pass = Word("passe", "p", c.pass);
    auto fail = Word("rate", "r", c.fail);
    if (c.source == WordSource::WORDBOX_ONLY) {
        AddBox(pass), AddBox(fail);
    } else {
        AddDb(pass), AddDb(fail);
    }
    WordData t;
    if (c.asked) c.asked(t);
    Texts* fs = c.forbiddenStart ? &const_cast<Texts&>(*c.forbiddenStart) : nullptr;
    WordDataList found = words->GetWordDataUsingPredicate(t, 10, c.forbiddenVowel, fs, c.forbiddenSound, nullptr,
                                                          c.nbSyllabs, c.source, WordPriority::NONE, &c.banned);
    EXPECT_EQ(TextsOf(found), Texts{"passe"}) << c.name;
}

// Some rows turn on a detail. Positions of banned characters count from 0: e at 3 drops rate but
// keeps passe, whose e is at 4. The asked vowels e, a are met by a, e, so order does not matter,
// but a alone fails. A first name is dropped from a database search unless asked for, while in the
// box that flag is ignored and validity decides.
INSTANTIATE_TEST_SUITE_P(
    EveryRule, SearchRuleTest,
    ::testing::Values(
        RuleCase{"validity", [](WordData& w) { w.validForEx4 = true; }, [](WordData& w) { w.validForEx3 = true; },
                 [](WordData& t) { t.validForEx4 = true; }},
        RuleCase{"word trimmed", {}, {}, [](WordData& t) { t.word = "  passe\t"; }},
        RuleCase{"first name in the database", {}, [](WordData& w) { w.firstName = true; }, {}},
        RuleCase{"first name asked", [](WordData& w) { w.firstName = true; }, {}, [](WordData& t) { t.firstName = true; }},
        RuleCase{"illustrated", [](WordData& w) { w.illustrated = true; }, {}, [](WordData& t) { t.illustrated = true; }},
        RuleCase{"start", {}, {}, [](WordData& t) { t.start = "p"; }},
        RuleCase{"banned character", {}, {}, {}, {}, {}, {}, 0, {BannedCharacter("e", 3)}},
        RuleCase{"forbidden start", {}, {}, {}, {}, Texts{"r"}},
        RuleCase{"syllable count", [](WordData& w) { w.syllabs = Texts{"pa", "sse"}; },
                 [](WordData& w) { w.syllabs = Texts{"ra", "t", "e"}; }, {}, {}, {}, {}, 2},
        RuleCase{"vowels", [](WordData& w) { w.vowels = Texts{"a", "e"}; }, [](WordData& w) { w.vowels = Texts{"a"}; },
                 [](WordData& t) { t.vowels = Texts{"e", "a"}; }},
        RuleCase{"banned vowels", {}, [](WordData& w) { w.bannedVowels = Texts{"o"}; },
                 [](WordData& t) { t.bannedVowels = Texts{"o"}; }},
        RuleCase{"forbidden vowel", [](WordData& w) { w.vowels = Texts{"a"}; },
                 [](WordData& w) { w.vowels = Texts{"a", "é"}; }, {}, std::string("é")},
        RuleCase{"syllables", [](WordData& w) { w.syllabs = Texts{"pa", "sse"}; },
                 [](WordData& w) { w.syllabs = Texts{"ra", "te"}; }, [](WordData& t) { t.syllabs = Texts{"pa"}; }},
        RuleCase{"sounds", [](WordData& w) { w.sounds = Texts{"ou", "an"}; }, [](WordData& w) { w.sounds = Texts{"on"}; },
                 [](WordData& t) { t.sounds = Texts{"ou"}; }},
        RuleCase{"forbidden sound", {}, [](WordData& w) { w.sounds = Texts{"ch"}; }, {}, {}, {}, std::string("ch")},
        RuleCase{"banned sounds", {}, [](WordData& w) { w.bannedSounds = Texts{"in"}; },
                 [](WordData& t) { t.bannedSounds = Texts{"in"}; }},
        RuleCase{"box ignores the first-name flag", [](WordData& w) { w.firstName = w.validForEx1 = true; },
                 [](WordData& w) { w.validForEx2 = true; },
                 [](WordData& t) { t.validForEx1 = true; }, {}, {}, {}, 0, {}, WordSource::WORDBOX_ONLY}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may hold just letters, digits and underscores, so spaces and hyphens are
        // replaced. The cast keeps isalnum defined for chars with a negative value.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(WordRulesTest, CountTrimmingAndForbiddenWords) {
    auto papa = AddDb(Word("papa", "p"));
    AddDb(Word("pomme", "p"));
    WordData t;
    EXPECT_TRUE(words->GetWordDataUsingPredicate(t, 0, {}, nullptr, {}, nullptr, 0, WordSource::ALL).empty());
    EXPECT_TRUE(words->GetWordDataUsingPredicate(t, -3, {}, nullptr, {}, nullptr, 0, WordSource::ALL).empty());
    // The text asked for is trimmed, but case counts: Papa returns null and logs an error.
    EXPECT_EQ(words->GetWordDataUsingString(" papa "), papa);
    EXPECT_EQ(words->GetWordDataUsingString("Papa"), nullptr);
    EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, "Word Not Found"));
    // A forbidden word is compared untrimmed.
    WordDataList forbidden{Word("papa ", "p")};
    // Both words start with p. The forbidden text with its trailing space matches neither, so 2
    // remain; the exact text added next removes papa.
    t.start = "p";
    EXPECT_EQ(words->GetWordDataUsingPredicate(t, 5, {}, nullptr, {}, &forbidden, 0, WordSource::ALL).size(), 2u);
    forbidden.push_back(Word("papa", "p"));
    EXPECT_EQ(TextsOf(words->GetWordDataUsingPredicate(t, 5, {}, nullptr, {}, &forbidden, 0, WordSource::ALL)),
              Texts{"pomme"});
}

TEST_F(WordRulesTest, NotInWordBoxExcludesByTextAndNoChildMeansEmptyBox) {
    AddDb(Word("chat", "ch"));
    AddDb(Word("lune", "l"));
    AddBox(Word("chat", "ch"));  // another record with the same text
    EXPECT_EQ(TextsOf(words->GetWordDataUsingPredicate(WordData(), 5, {}, nullptr, {}, nullptr, 0,
                                                       WordSource::NOT_IN_WORDBOX)),
              Texts{"lune"});
    // Without a child the box acts as empty. The short call then finds nothing although the
    // database has two words, as its default source is the box, and NOT_IN_WORDBOX no longer
    // excludes chat.
    CurrentKidAccess::Override(nullptr);
    EXPECT_TRUE(words->GetWordDataUsingPredicate(WordData(), 5).empty());
    EXPECT_EQ(words->GetWordDataUsingPredicate(WordData(), 5, {}, nullptr, {}, nullptr, 0, WordSource::NOT_IN_WORDBOX)
                  .size(),
              2u);
    EXPECT_EQ(words->GetWordDad(true), nullptr);
}

TEST_F(WordRulesTest, NewFirstIsStableOnEqualTimes) {
    for (const char* t : {"a", "b", "c", "d"}) AddBox(Word(t, t, [](WordData& w) { w.timestampNew = 5; }));
    AddBox(Word("e", "e", [](WordData& w) { w.timestampNew = 9; }));
    EXPECT_EQ(TextsOf(words->GetWordDataUsingPredicate(WordData(), 10, {}, nullptr, {}, nullptr, 0,
                                                       WordSource::WORDBOX_ONLY, WordPriority::NEW_FIRST)),
              (Texts{"e", "a", "b", "c", "d"}));
}

TEST_F(WordRulesTest, NearlyFinishedFirstOrder) {
    // No exercise is unlocked for this child, so every word counts as finished as a whole.
    auto flags = [](std::initializer_list<int> done) {
        // The setter keeps a view of the numbers in the braces, and those live until the end of
        // the statement that calls flags. It has to be used within that statement, as below, and
        // not stored for later.
        return [done](WordData& w) {
            w.validForEx2 = true;
            for (int d : done) w.FinishExercise(std::to_string(d), true);
        };
    };
    AddBox(Word("twoDone", "t", flags({3, 4})));
    AddBox(Word("askedDone", "a", flags({2, 3, 4, 5, 6})));
    AddBox(Word("oneDone", "o", flags({1})));
    AddBox(Word("none", "n", flags({})));
    // Words rank by how many other exercises are done, unless the asked one, 2, is done already:
    // twoDone scores 2, oneDone 1, and askedDone 0 despite its five finished exercises.
    WordData t;
    t.validForEx2 = true;
    for (int seed = 0; seed < 5; ++seed) {
        WordRandom::Seed(seed);
        Texts order = TextsOf(words->GetWordDataUsingPredicate(t, 10, {}, nullptr, {}, nullptr, 0,
                                                               WordSource::WORDBOX_ONLY,
                                                               WordPriority::NEARLY_FINISHED_FIRST));
        ASSERT_EQ(order.size(), 4u);
        EXPECT_EQ(Texts(order.begin(), order.begin() + 2), (Texts{"twoDone", "oneDone"}));
        // Both score 0: the word done for the asked exercise, and the one with nothing done.
        EXPECT_EQ(std::set<std::string>(order.begin() + 2, order.end()), (std::set<std::string>{"none", "askedDone"}));
    }
    // Exercise 1 is open: a word still to play there, with one other exercise done, outranks the
    // words finished as a whole.
    auto open = AddBox(Word("open", "p", [](WordData& w) {
        w.validForEx1 = w.validForEx2 = true;
        w.finishedEx3 = true;
    }));
    // Here open scores 1 against 2 for twoDone, so its place at the front shows that the
    // unfinished group is ranked before the score.
    EXPECT_EQ(words->GetWordDataUsingPredicate(t, 10, {}, nullptr, {}, nullptr, 0, WordSource::WORDBOX_ONLY,
                                               WordPriority::NEARLY_FINISHED_FIRST)
                  .front(),
              open);
}

TEST_F(WordRulesTest, SelectedWordMovesFirstOnlyWhenSameRecord) {
    for (const char* t : {"a", "b", "c", "d", "e", "f"}) AddBox(Word(t, t, [](WordData& w) { w.validForEx1 = true; }));
    WordData t;
    t.validForEx1 = true;
    // Index 4 is e. Four of six words are asked for, so a random draw could miss it; the selected
    // record must still come first and must not appear twice.
    words->SetWordSelected(Box()[4]);
    for (int seed = 0; seed < 10; ++seed) {
        WordRandom::Seed(seed);
        WordDataList found = words->GetWordDataUsingPredicate(t, 4);
        ASSERT_EQ(found.size(), 4u);
        EXPECT_EQ(found.front(), Box()[4]);
        EXPECT_EQ(std::set<WordDataPtr>(found.begin(), found.end()).size(), 4u);
    }
    words->SetWordSelected(Word("e", "e"));  // same text, another record
    int first = 0;
    for (int seed = 0; seed < 30; ++seed) {
        WordRandom::Seed(seed);
        // Adds 1 when e leads. As the selected word is now another record, e leads just when the
        // draw puts it there, so at least one of the 30 seeds must give a different first word.
        first += words->GetWordDataUsingPredicate(t, 4).front()->Text() == "e";
    }
    EXPECT_LT(first, 30);
}

TEST_F(WordRulesTest, NotInWordBoxNeverSharesATextWithTheBoxAndRespectsTheCount) {
    for (int i = 0; i < 60; ++i) {
        AddDb(Word("w" + std::to_string(i), i % 2 ? "p" : "m", [i](WordData& w) { w.illustrated = i % 3 != 0; }));
    }
    for (int seed = 0; seed < 200; ++seed) {
        WordRandom::Seed(seed);
        Box().clear();
        int boxed = WordRandom::Int(0, 50);
        // Box records have initial p and are not illustrated, whatever the database record of the
        // same text holds, so a comparison on more than the text would let some through. The draw
        // may repeat a text, so the box can hold duplicates.
        for (int i = 0; i < boxed; ++i) AddBox(Word("w" + std::to_string(WordRandom::Int(0, 59)), "p"));
        std::set<std::string> boxTexts;
        for (const auto& w : Box()) boxTexts.insert(w->Text());
        WordData t;
        t.illustrated = seed % 2 == 0;
        int number = WordRandom::Int(0, 70);
        WordDataList found =
            words->GetWordDataUsingPredicate(t, number, {}, nullptr, {}, nullptr, 0, WordSource::NOT_IN_WORDBOX);
        EXPECT_LE(static_cast<int>(found.size()), number);
        for (const auto& w : found) EXPECT_FALSE(boxTexts.count(w->Text())) << "seed " << seed << " " << w->Text();
    }
}

}  // namespace
