// One way of stepping through UTF-8 for the whole game: widgets, word rules,
// names and log lines count the same characters.
#include <gtest/gtest.h>

#include "learner/KidData.h"
#include "learner/WordText.h"
#include "platform/ui/Utf8.h"
#include "services/Utils.h"

using vl::Utf8;

TEST(Utf8, CharactersAndBadBytes) {
    struct Case {
        std::string text;
        size_t length;
        const char* what;
    } cases[] = {
        {"", 0, "empty"},
        {"école", 5, "two-byte letter"},
        {"a🦫b", 3, "four-byte emoji"},
        {"\xC3", 1, "cut short at the end"},
        {"\xE2\x82x", 3, "cut short before a letter: each bad byte alone"},
        {"\xC0\xAF", 2, "overlong form of '/'"},
        {"\xED\xA0\x80", 3, "a surrogate"},
        {"\xF4\x90\x80\x80", 4, "past U+10FFFF"},
        {"\x80", 1, "a lone continuation byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::Length(c.text), c.length);
        EXPECT_EQ(WordText::Length(c.text), c.length) << "the word rules count alike";
        EXPECT_EQ(WordText::Characters(c.text).size(), c.length);
        std::string joined;
        for (const auto& ch : WordText::Characters(c.text)) joined += ch;
        EXPECT_EQ(joined, c.text) << "no byte lost";
    }
    EXPECT_EQ(Utf8::At("\xC0\xAF", 0).valid, false);
    EXPECT_EQ(Utf8::At("\xC0\xAF", 0).codePoint, U'\uFFFD');
    EXPECT_EQ(Utf8::At("é", 0).codePoint, U'é');
    EXPECT_EQ(Utf8::At("é", 0).length, 2u);
    EXPECT_EQ(Utf8::Prefix("Léonard", 3), "Léo");
    EXPECT_EQ(Utf8::Prefix("Lé", 5), "Lé");
    EXPECT_EQ(Utf8::DropLast("Noé"), "No");
    EXPECT_EQ(Utf8::DropLast("a\xC0"), "a") << "a bad byte is one character";
    EXPECT_EQ(Utf8::DropLast(""), "");
}

TEST(Utf8, GameTextsCutOnCharacters) {
    KidData kid;
    kid.firstname = "Léo";
    EXPECT_EQ(kid.Rename("Léo\xC0\xAF", 3), "Léo") << "cut after three characters, the bad bytes too";
    // A word of one character gets the closing run: "é" is one character, and so is a lone bad byte.
    EXPECT_EQ(Utils::HighlightRuns("é", "", false, "<n>", "<s>", "</>"), "<n></>");
    EXPECT_EQ(Utils::HighlightRuns("\xC0\xAF", "", false, "<n>", "<s>", "</>"), "");
}
