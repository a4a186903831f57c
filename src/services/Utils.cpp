/*
 * Holds the text half of the helpers: cutting a word into tagged runs, time stamps, and logging
 * long text in pieces.
 */
#include "services/Utils.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/ui/Utf8.h"

std::string Utils::HighlightRuns(const std::string& p_Word, const std::string& p_subStr, bool firstOccurenceOnly,
                                 const std::string& normalOpen, const std::string& specialOpen,
                                 const std::string& close) {
    std::string out;
    if (!p_subStr.empty()) {
        if (p_Word.empty()) return "";
        std::string rest = p_Word;
        // Matches are taken left to right without overlap. "banana" with "an" gives normal "b",
        // special "an", special "an" and normal "a".
        for (size_t pos; (pos = rest.find(p_subStr)) != std::string::npos;) {
            if (pos > 0) out += normalOpen + rest.substr(0, pos) + close;
            out += specialOpen + rest.substr(pos, p_subStr.size()) + close;
            rest = rest.substr(pos + p_subStr.size());
            if (firstOccurenceOnly) break;
        }
        // The tail is written even when empty, so a word ending in a match closes with an empty
        // normal run.
        out += normalOpen + rest + close;
    }
    if (vl::Utf8::Length(p_Word) == 1) out += normalOpen + close;
    return out;
}

std::string Utils::HighlightSubText(const std::string& p_Word, const std::string& p_subStr, bool firstOccurenceOnly,
                                    const std::string& normalTag, const std::string& SpecialTag) {
    return HighlightRuns(p_Word, p_subStr, firstOccurenceOnly, "<material=" + normalTag + ">",
                         "<material=" + SpecialTag + ">", "</material>");
}

std::string Utils::GetTimestamp(const std::optional<DateTime>& date) {
    DateTime d = date ? *date : DateTime::UtcNow();
    char buf[32];
    // Ticks are 100 ns, ten million to a second, so dividing by 1000 leaves four digits: 1234567
    // becomes 1234.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d%04d", d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(),
                  d.Second(), static_cast<int>(d.TicksOfSecond() / 1000));
    return buf;
}

void Utils::DebugLongString(const std::string& p_Text, int maxLength) {
    // A limit of zero would cut empty pieces and never use up the text.
    if (maxLength <= 0) return;
    std::string_view rest = p_Text;
    for (int piece = 1; !rest.empty(); ++piece) {
        std::string_view part = vl::Utf8::Prefix(rest, static_cast<size_t>(maxLength));
        vl::Log::Info("log (" + std::to_string(piece) + "): " + std::string(part));
        // Removing exactly the piece just logged leaves no gap or overlap between pieces.
        rest.remove_prefix(part.size());
    }
}
