#pragma once
// A search rule: the word must not have this character at this position.
// Characters and positions count code points, so "é" is one character.
#include <cstdint>
#include <string>

class BannedCharacter {
public:
    std::string bannedChar;  // one character, UTF-8
    int32_t bannedCharPosition = 0;

    BannedCharacter() = default;
    BannedCharacter(std::string p_BannedChar, int32_t p_Position);

    // True for an empty word, a word too short to reach the position, or a
    // different character there (exact, case-sensitive).
    bool isWordValid(const std::string& p_Word) const;
};
