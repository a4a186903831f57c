#pragma once
// The picture of every illustrated word and of every character: a glyph of
// the colour emoji font, from the build's table "pictures/WordPictures".
#include <string>

#include "platform/core/Component.h"

class WordPictures {
public:
    // The word's glyph, or "" when the word has no picture.
    static std::string EmojiFor(const std::string& word);
    // "beaver", "bird", "caterpillar", "squirrel", "worm"; the mole is the template "Prefabs/Characters/Mole".
    static std::string CharacterEmoji(const std::string& name);
    // Forgets the table (tests change the assets).
    static void Reload();
};

// Shows the picture of `word` on the sprite renderer beside it.
class ScriptWordPicture : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptWordPicture>& d);
    std::string word;
    void Awake() override { Show(); }
    void SetWord(const std::string& w) {
        word = w;
        Show();
    }

private:
    void Show();
};
