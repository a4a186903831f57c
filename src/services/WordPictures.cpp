/*
 * Answers picture look-ups from a table read once from the build's assets. Each look-up goes
 * through T(), which loads the table at its first use and returns the same object afterwards.
 * Texture turns the glyph found into a drawn one through EmojiCache, and ScriptWordPicture puts a
 * word's glyph on its sprite renderer. A name that is not found travels as an empty string.
 */
#include "services/WordPictures.h"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/EmojiCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Resources.h"

using namespace vl;

namespace {
struct Table {
    bool loaded = false;
    std::map<std::string, std::string> pictures, others, characters;
    // Null for any other name; the loader below asks only for these three, so it uses the result
    // unchecked.
    std::map<std::string, std::string>* Section(const std::string& name) {
        return name == "pictures" ? &pictures : name == "others" ? &others : name == "characters" ? &characters : nullptr;
    }
};
Table& T() {
    static Table t;
    if (!t.loaded) {
        // Set before reading, so a missing or broken table is logged once and not read again at
        // each look-up. Reload clears it.
        t.loaded = true;
        auto text = Resources::LoadText("pictures/WordPictures");
        // With exceptions turned off, a syntax error gives a discarded value, which fails the
        // object test below just as a missing file does.
        auto doc = text ? nlohmann::json::parse(text->text(), nullptr, false) : nlohmann::json();
        if (!doc.is_object()) {
            Log::Error("WordPictures :: the picture table pictures/WordPictures is missing or unreadable");
            return t;
        }
        // A section that is missing or no object is skipped, as is an entry whose value is no
        // string; the rest still loads.
        for (const char* part : {"pictures", "others", "characters"})
            if (doc.contains(part) && doc[part].is_object())
                for (auto it = doc[part].begin(); it != doc[part].end(); ++it)
                    if (it->is_string()) (*t.Section(part))[it.key()] = it->get<std::string>();
    }
    return t;
}
std::string Lookup(const std::map<std::string, std::string>& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? "" : it->second;
}
}  // namespace

std::string WordPictures::EmojiFor(const std::string& word) { return Lookup(T().pictures, word); }
std::string WordPictures::OtherEmoji(const std::string& name) { return Lookup(T().others, name); }
std::string WordPictures::CharacterEmoji(const std::string& name) { return Lookup(T().characters, name); }

std::string WordPictures::AnyEmoji(const std::string& name) {
    // The order decides if a name is in two sections: pictures first, then others, then
    // characters.
    for (const auto* section : {&T().pictures, &T().others, &T().characters})
        if (std::string glyph = Lookup(*section, name); !glyph.empty()) return glyph;
    return "";
}

std::shared_ptr<Texture> WordPictures::Texture(const std::string& name) {
    // The emoji cache draws each glyph once and keeps it for the whole run.
    std::string glyph = AnyEmoji(name);
    if (glyph.empty()) return nullptr;
    auto sprite = EmojiCache::Get(glyph);
    return sprite ? sprite->texture() : nullptr;
}

// The fresh table has loaded = false, so the next look-up reads the asset again. Textures held by
// EmojiCache are not touched.
void WordPictures::Reload() { T() = Table{}; }

void ScriptWordPicture::Describe(Describer<ScriptWordPicture>& d) {
    d.field("word", &ScriptWordPicture::word);
    d.message("SetWord", &ScriptWordPicture::SetWord);
}
VL_COMPONENT(ScriptWordPicture)

void ScriptWordPicture::Show() {
    auto* sprite = GetComponent<SpriteRenderer>();
    if (!sprite) return;
    std::string glyph = WordPictures::EmojiFor(word);
    sprite->SetEmoji(glyph);
    // Hidden when the word has no glyph, and shown again once SetWord brings one that has.
    sprite->SetEnabled(!glyph.empty());
}
