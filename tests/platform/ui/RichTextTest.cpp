/*
 * Parses tagged text in each syntax and compares the resulting runs as short strings, then checks
 * that UTF-8 helpers count and cut by code point. Describe flattens a run's text, colour, styles
 * and link into one string, so a failed comparison prints the whole run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/Utf8.h"

using namespace vl;

namespace {
// "text|#RRGGBB|biu|link" per run; "-" for no colour.
std::vector<std::string> Describe(const RichText& r) {
    std::vector<std::string> out;
    for (const auto& run : r.runs) {
        // A bold red x without a link becomes "x|#FF0000|b|-1", where -1 stands for no link.
        std::string s = run.text + "|" + (run.hasColor ? "#" + run.color.ToHexRGB() : "-") + "|";
        s += run.bold ? "b" : "";
        s += run.italic ? "i" : "";
        s += run.underline ? "u" : "";
        s += "|" + std::to_string(run.link);
        out.push_back(s);
    }
    return out;
}
}  // namespace

TEST(RichTextParse, BothTagStylesAndUnknownTagsAsText) {
    struct Case { RichTextSyntax syntax; const char* text; std::vector<std::string> runs; };
    // Tags that are not known stay in the text. In the bracket syntax [-] ends only the colour: in
    // "[ff0000][b]x[-]y[/b]" the y loses its red but is still bold.
    const Case cases[] = {
        {RichTextSyntax::Angle, "ch<color=#409E43>a</color>t", {"ch|-||-1", "a|#409E43||-1", "t|-||-1"}},
        {RichTextSyntax::Angle, "<color=#000000>le <b>chat</b></color>", {"le |#000000||-1", "chat|#000000|b|-1"}},
        {RichTextSyntax::Angle, "<material=1>ma</material>", {"ma|-||-1"}},
        {RichTextSyntax::Angle, "<link=\"cgu\"><u>CGU</u></link> ok", {"CGU|-|u|0", " ok|-||-1"}},
        {RichTextSyntax::Angle, "a < b <wobble>", {"a < b <wobble>|-||-1"}},
        {RichTextSyntax::Bracket, "[00ff00]vert[-] noir", {"vert|#00FF00||-1", " noir|-||-1"}},
        {RichTextSyntax::Bracket, "[ff0000][b]x[-]y[/b]", {"x|#FF0000|b|-1", "y|-|b|-1"}},
        {RichTextSyntax::Bracket, "[url=help]aide[/url] [x]", {"aide|-||0", " [x]|-||-1"}},
        {RichTextSyntax::None, "<b>[b]", {"<b>[b]|-||-1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(RichText::Parse(c.text, c.syntax)), c.runs) << c.text;
    RichText links = RichText::Parse("<link=a>1</link><link=b>2</link>", RichTextSyntax::Angle);
    // A run's link number is an index into this list, in the order in which the links open.
    EXPECT_EQ(links.links, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(links.Plain(), "12");
}

TEST(Utf8Text, CodePointsNotBytes) {
    EXPECT_EQ(Utf8::Length("é"), 1u);
    EXPECT_EQ(Utf8::Length("a🦫b"), 3u);
    EXPECT_EQ(Utf8::DropLast("Noé"), "No");
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("Léa 🐛")), "Léa 🐛");
    // The first byte announces a second one that never comes. It must still yield one code point,
    // not none.
    EXPECT_EQ(Utf8::Decode("\xC3").size(), 1u) << "a cut sequence is one replacement character";
    EXPECT_EQ(Utf8::Decode("\xC3")[0], U'\uFFFD');
}
