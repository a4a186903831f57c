#pragma once
// Styled runs of a text. Two tag syntaxes: the text-mesh one,
// <color=#409E43>…</color>, <b>, <i>, <u>, <size=N>, <link="id">…</link>
// (and <material=N>, which only groups); and the widget one,
// [00ff00]…[-], [b], [i], [u], [url=id]…[/url]. A tag that is not
// understood stays in the text as written.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vl {

struct TextRun {
    std::string text;
    bool hasColor = false;
    Color color = Color::white();
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Index into the parsed links, -1 outside links.
    int link = -1;
    // Relative size (1 = the text's own size).
    float scale = 1.f;
};

enum class RichTextSyntax { None, Angle, Bracket };

struct RichText {
    std::vector<TextRun> runs;
    std::vector<std::string> links;
    // The text without its tags.
    std::string Plain() const;

    static RichText Parse(const std::string& text, RichTextSyntax syntax, int baseSize = 0);
};

}  // namespace vl
