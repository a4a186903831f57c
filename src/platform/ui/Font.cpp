/*
 * Opens font files on demand and finds which file of a fallback list can draw a character.
 * FromFiles fixes the list and sizes the per-file state to match, so one index serves both.
 * FileFor walks the list through Face, which opens a file at a pixel size and caches the handle.
 * Face in turn asks IsFixedSize whether the requested size has to be replaced. The handles belong
 * to the Font and are closed with it.
 */
#include "platform/ui/Font.h"

#include <SDL_ttf.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace vl {
namespace {
constexpr int kEmojiSize = 109;  // the one size the colour emoji bitmaps come in
const char* const kReadingFace = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";
const char* const kPlainFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

bool Font::InitText() {
    // Runs once per process: a failed start is logged a single time and its result kept for later
    // calls.
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("Font :: text drawing is unavailable: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

const char* Font::EmojiFile() { return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"; }

const std::initializer_list<const char*>& Font::Extensions() {
    static const std::initializer_list<const char*> exts = {"json"};
    return exts;
}

std::shared_ptr<Font> Font::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Parsing without exceptions makes a missing or malformed file a discarded document, and so a
    // null font.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("font") || !doc["font"].is_object()) return nullptr;
    const auto& f = doc["font"];
    std::vector<std::string> files;
    if (f.contains("files") && f["files"].is_array())
        for (const auto& e : f["files"])
            if (e.is_string()) files.push_back(e.get<std::string>());
    int size = f.contains("size") && f["size"].is_number() ? f["size"].get<int>() : 32;
    if (files.empty()) Log::Warning("Font :: " + path + " names no font file; the engine's font is used");
    return FromFiles(std::move(files), size);
}

std::shared_ptr<Font> Font::FromFiles(std::vector<std::string> files, int size) {
    auto font = std::make_shared<Font>();
    if (files.empty()) files = {kReadingFace, kPlainFace};
    // A face the build lacks falls back to one that every install has.
    files.push_back(kPlainFace);
    // Order is priority: {A} becomes A, the plain face, then emoji, so a text face that has a
    // glyph wins over the emoji file.
    files.push_back(EmojiFile());
    font->files_ = std::move(files);
    font->state_.resize(font->files_.size());
    font->size_ = size > 0 ? size : 32;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        auto f = FromFiles({kReadingFace}, 32);
        f->SetName("Andika");
        return f;
    }();
    return font;
}

Font::~Font() {
    // Once the library has shut down, its handles must not be passed to TTF_CloseFont.
    if (!TTF_WasInit()) return;
    for (auto& s : state_)
        for (auto& f : s.faces) TTF_CloseFont(f.font);
}

TTF_Font* Font::Face(size_t index, int px) {
    if (index >= files_.size() || !InitText()) return nullptr;
    FileState& s = state_[index];
    if (s.broken) return nullptr;
    // Replaces the size before the cache lookup, so all requests for a bitmap face share one
    // handle.
    if (IsFixedSize(index)) px = kEmojiSize;
    px = std::max(1, std::min(px, 512));
    for (auto& f : s.faces)
        if (f.size == px) return f.font;
    TTF_Font* f = TTF_OpenFont(files_[index].c_str(), px);
    if (!f) {
        // One failed open marks the file broken for every size, which avoids retrying and logging
        // for each character.
        s.broken = true;
        Log::Warning("Font :: cannot open " + files_[index] + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    s.faces.push_back({px, f});
    return f;
}

bool Font::IsFixedSize(size_t index) {
    if (index >= files_.size()) return false;
    FileState& s = state_[index];
    // Probes at 20 and 60 pixels and caches the answer. A file that does not open at 20, or has
    // equal heights at both sizes, counts as fixed.
    if (s.fixed < 0) {
        // Scalable faces open at any size and change height with it; bitmap ones do neither.
        s.fixed = 0;
        if (InitText()) {
            TTF_Font* small = TTF_OpenFont(files_[index].c_str(), 20);
            TTF_Font* big = small ? TTF_OpenFont(files_[index].c_str(), 60) : nullptr;
            if (!small) s.fixed = 1;
            else if (big && TTF_FontHeight(small) == TTF_FontHeight(big)) s.fixed = 1;
            if (small) TTF_CloseFont(small);
            if (big) TTF_CloseFont(big);
        }
    }
    return s.fixed == 1;
}

size_t Font::FileFor(char32_t cp, int px) {
    // Whitespace takes the first file that opens, without asking for a glyph, because faces often
    // have none for a newline.
    if (cp == '\n' || cp == ' ' || cp == '\t') {
        for (size_t i = 0; i < files_.size(); ++i)
            if (Face(i, px)) return i;
    }
    for (size_t i = 0; i < files_.size(); ++i)
        if (TTF_Font* f = Face(i, px))
            if (TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return i;
    return 0;
}

}  // namespace vl
