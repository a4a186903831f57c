/*
 * Passes the word to Utils::HighlightRuns with fixed colour tags, black for the normal runs and
 * green for the matches.
 */
#include "services/VelloramUtils.h"

#include "services/Utils.h"

std::string VelloramUtils::HighlightSubText(const std::string& p_Word, const std::string& p_subStr,
                                            bool firstOccurenceOnly, const std::string&, const std::string&) {
    return Utils::HighlightRuns(p_Word, p_subStr, firstOccurenceOnly, "<color=#000000>", "<color=#409E43>", "</color>");
}
