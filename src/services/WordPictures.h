#pragma once
// The pictures of the game's words and things: glyphs of the colour emoji
// font, from the build's table "pictures/WordPictures". The table has three
// sections: "pictures" (one per illustrated word of the word database; a word
// is "illustrated" exactly when it is here), "others" (things that are no
// database word: boy, girl, coin, ...) and "characters" (the garden's animals).
//
// Exercises, the book, the store and the word bank take a word's picture as a
// texture with ContentManager::Load<vl::Texture>(word): a drawn picture in a
// pack or in the build wins, and otherwise the emoji of this table is drawn
// once and cached (Texture below).
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace vl {
class Texture;
}

class WordPictures {
public:
    // The word's glyph, or "" when the word has no picture.
    static std::string EmojiFor(const std::string& word);
    // A thing that is no database word ("boy", "girl", "coin", ...), or "".
    static std::string OtherEmoji(const std::string& name);
    // "beaver", "bird", "caterpillar", "squirrel", "worm"; the mole is the template "Prefabs/Characters/Mole".
    static std::string CharacterEmoji(const std::string& name);
    // The glyph of a name in any section (a name is in one section at most), or "".
    static std::string AnyEmoji(const std::string& name);
    // The name's glyph drawn as a texture, the same object at every call; null without a glyph.
    static std::shared_ptr<vl::Texture> Texture(const std::string& name);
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
