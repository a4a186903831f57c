#pragma once
#include <string>

class VelloramUtils {
public:
    // The vowel, syllable or sound being played shown green inside a black word.
    // normalTag and SpecialTag are accepted for the callers' sake and not used.
    static std::string HighlightSubText(const std::string& p_Word, const std::string& p_subStr, bool firstOccurenceOnly,
                                        const std::string& normalTag = "0", const std::string& SpecialTag = "1");
};
