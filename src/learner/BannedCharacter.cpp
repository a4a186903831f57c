/*
 * Tests a word against one banned character at one position.
 */
#include "learner/BannedCharacter.h"

#include "learner/WordText.h"

BannedCharacter::BannedCharacter(std::string p_BannedChar, int32_t p_Position)
    : bannedChar(std::move(p_BannedChar)), bannedCharPosition(p_Position) {}

bool BannedCharacter::isWordValid(const std::string& p_Word) const {
    // The cast below would turn -1 into a huge index, so negative positions leave here.
    if (p_Word.empty() || bannedCharPosition < 0) return true;
    std::string at = WordText::CharacterAt(p_Word, static_cast<size_t>(bannedCharPosition));
    return at.empty() || at != bannedChar;
}
