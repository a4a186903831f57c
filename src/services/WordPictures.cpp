#include "services/WordPictures.h"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"

using namespace vl;

namespace {
struct Table {
    bool loaded = false;
    std::map<std::string, std::string> pictures, characters;
};
Table& T() {
    static Table t;
    if (!t.loaded) {
        t.loaded = true;
        auto text = Resources::LoadText("pictures/WordPictures");
        auto doc = text ? nlohmann::json::parse(text->text(), nullptr, false) : nlohmann::json();
        if (!doc.is_object()) {
            Log::Error("WordPictures :: the picture table pictures/WordPictures is missing or unreadable");
            return t;
        }
        for (const char* part : {"pictures", "characters"})
            if (doc.contains(part) && doc[part].is_object())
                for (auto it = doc[part].begin(); it != doc[part].end(); ++it)
                    if (it->is_string()) (std::string(part) == "pictures" ? t.pictures : t.characters)[it.key()] = it->get<std::string>();
    }
    return t;
}
std::string Lookup(const std::map<std::string, std::string>& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? "" : it->second;
}
}  // namespace

std::string WordPictures::EmojiFor(const std::string& word) { return Lookup(T().pictures, word); }
std::string WordPictures::CharacterEmoji(const std::string& name) { return Lookup(T().characters, name); }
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
    sprite->SetEnabled(!glyph.empty());
}
