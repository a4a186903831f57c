/*
 * Turns styled runs into placed lines and, on request, one picture with glyphs, shadows and
 * underlines. Build cuts the runs into segments that share a run, a font file and a kind (word or
 * space), measures them, assigns them to lines, aligns them and draws them. The same segment list
 * goes through every stage, each filling fields that the next one reads, so the stages cannot be
 * reordered. Sizes and link areas are complete before drawing starts, so a caller can measure
 * without paying for a picture.
 */
#include "platform/ui/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"
#include "platform/ui/Utf8.h"

namespace vl {
namespace {

// Longest side of a picture, in pixels. Past it Build returns the measures without a texture.
constexpr int kMaxPicture = 8192;

// A stretch of text drawn with one call. `run` indexes the text's runs and `file` the font's
// files; x and y are the top-left corner in the laid-out text, and a `line` of -1 means the
// segment is left out.
struct Segment {
    std::string text;
    int run = 0;
    size_t file = 0;
    int px = 0;
    bool space = false;
    bool newline = false;
    bool wordStart = false;  // first segment of a word
    char32_t first = 0, last = 0;  // its first and last characters
    float width = 0, height = 0, ascent = 0;
    float scale = 1;  // bitmap faces are scaled to the line
    float x = 0, y = 0;
    int line = 0;
};

int StyleBits(const TextRun& r) {
    return (r.bold ? TTF_STYLE_BOLD : 0) | (r.italic ? TTF_STYLE_ITALIC : 0);
}

Uint8 Byte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); }

// Straight-alpha "over" of src onto dst at (x, y), src alpha scaled by `alpha`.
void Composite(SDL_Surface* dst, SDL_Surface* src, int x, int y, float alpha) {
    // The loops below read bytes as R, G, B, A, so other formats are converted first and the copy
    // is freed at the end. `dst` is not converted and must already have that layout.
    SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_RGBA32 ? src : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    for (int j = 0; j < s->h; ++j) {
        int dy = y + j;
        if (dy < 0 || dy >= dst->h) continue;
        const Uint8* sp = static_cast<const Uint8*>(s->pixels) + j * s->pitch;
        Uint8* dp = static_cast<Uint8*>(dst->pixels) + dy * dst->pitch;
        for (int i = 0; i < s->w; ++i) {
            int dx = x + i;
            if (dx < 0 || dx >= dst->w) continue;
            const Uint8* a = sp + i * 4;
            Uint8* b = dp + dx * 4;
            float sa = a[3] / 255.f * alpha;
            // Skipping clear pixels also keeps `oa` above zero for the division below.
            if (sa <= 0) continue;
            float da = b[3] / 255.f;
            float oa = sa + da * (1 - sa);
            // Dividing by the resulting alpha keeps colours unpremultiplied: half-transparent red
            // over an empty pixel stays full red with alpha 0.5 instead of turning dark.
            for (int k = 0; k < 3; ++k) b[k] = static_cast<Uint8>((a[k] * sa + b[k] * da * (1 - sa)) / oa + 0.5f);
            b[3] = Byte(oa);
        }
    }
    if (s != src) SDL_FreeSurface(s);
}

// Returns a new surface the caller must free, or null on failure; `src` stays the caller's. Both
// sides of the stretch use one 32-bit format, which SDL_SoftStretchLinear requires, and sides are
// at least 1 pixel.
SDL_Surface* Scaled(SDL_Surface* src, int w, int h) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) SDL_SoftStretchLinear(s, nullptr, out, nullptr);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

int TextLayout::MaxPixelSize(float width, float height, int size) {
    float biggest = std::max(width, height);
    if (biggest <= 0) return 256;
    // Aims at half the limit, leaving room for padding and rounding: a text 1000 wide at size 32
    // gives 32 * 4096 / 1000 = 131.
    return std::max(1, static_cast<int>(size * (kMaxPicture / 2.f) / biggest));
}

TextLayoutResult TextLayout::Build(const RichText& text, const TextStyle& style, bool draw) {
    TextLayoutResult res;
    std::shared_ptr<Font> font = style.font ? style.font : Font::Default();
    int basePx = std::max(1, style.pixelSize);
    TTF_Font* primary = font->Face(0, basePx);
    // The first file that opens at this size supplies the line metrics and stands in for faces
    // that fail later. With none, the result stays empty, with zero lines.
    for (size_t i = 1; !primary && i < font->fileCount(); ++i) primary = font->Face(i, basePx);
    if (!primary) return res;
    float baseSkip = static_cast<float>(TTF_FontLineSkip(primary));
    float baseAscent = static_cast<float>(TTF_FontAscent(primary));
    float baseHeight = static_cast<float>(TTF_FontHeight(primary));
    res.lineHeight = baseSkip * style.lineSpacing;

    // 1. Segments: words split by face, spaces, line breaks.
    std::vector<Segment> segs;
    bool inWord = false;
    for (size_t r = 0; r < text.runs.size(); ++r) {
        const TextRun& run = text.runs[r];
        int px = std::max(1, static_cast<int>(std::lround(basePx * run.scale)));
        for (char32_t cp : Utf8::Decode(run.text)) {
            if (cp == '\r') continue;
            bool nl = cp == '\n';
            bool sp = cp == ' ' || cp == '\t';
            // Blanks and breaks are pinned to file 0, so a change of font between words never
            // splits a stretch of spaces.
            size_t file = (nl || sp) ? 0 : font->FileFor(cp, px);
            if (!nl && !segs.empty()) {
                Segment& last = segs.back();
                // Characters join the previous segment while run, file and kind agree: "Hi you" in
                // one run and one font gives "Hi", " " and "you".
                if (!last.newline && last.run == static_cast<int>(r) && last.file == file && last.space == sp) {
                    last.text += Utf8::Encode(sp ? U' ' : cp);
                    last.last = cp;
                    continue;
                }
            }
            Segment s;
            s.text = nl ? "" : Utf8::Encode(sp ? U' ' : cp);
            s.run = static_cast<int>(r);
            s.file = file;
            s.px = px;
            s.space = sp;
            s.newline = nl;
            s.first = s.last = cp;
            // A word split by a style or font change has only its first segment marked, so a line
            // can't break inside it.
            s.wordStart = !nl && !sp && !inWord;
            inWord = !nl && !sp;
            segs.push_back(std::move(s));
        }
    }

    // 2. Measures.
    for (Segment& s : segs) {
        if (s.newline) continue;
        TTF_Font* f = font->Face(s.file, s.px);
        if (!f) f = primary;
        // Style is state of the face and bold can widen glyphs, so it is set for measuring and
        // then put back to normal.
        TTF_SetFontStyle(f, StyleBits(text.runs[s.run]));
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s.text.c_str(), &w, &h);
        TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
        s.scale = 1;
        float lineH = baseHeight * (static_cast<float>(s.px) / basePx);
        // Fixed-size faces ignore the requested size, so they are scaled to 92% of the line's
        // height: a 128-pixel face on a 40-pixel line gets 40 * 0.92 / 128 = 0.2875.
        if (font->IsFixedSize(s.file) && h > 0) s.scale = lineH * 0.92f / static_cast<float>(TTF_FontHeight(f));
        s.width = w * s.scale;
        s.height = h * s.scale;
        // For fixed-size faces the baseline is put at 85% of the scaled height.
        s.ascent = font->IsFixedSize(s.file) ? s.height * 0.85f : static_cast<float>(TTF_FontAscent(f));
    }

    // 3. Lines: a word that does not fit moves to the next line whole.
    struct Line { float width = 0, height = 0, ascent = 0; };
    std::vector<Line> lines(1);
    float x = 0;
    int line = 0;
    auto newLine = [&] {
        lines[line].width = x;
        lines.emplace_back();
        ++line;
        x = 0;
    };
    // French sets a space before "!", "?", ":", ";" and "»" and after "«": the line never
    // breaks there, so a word and its mark move to the next line together.
    auto wordEnd = [&](size_t k) {
        while (k < segs.size() && !segs[k].space && !segs[k].newline) ++k;
        return k;
    };
    // True when the word at `k` must stay on the line of the word before it: it starts with one of
    // the marks, or only spaces separate it from a "«" that ends the previous word.
    auto glued = [&](size_t k) {
        if (std::u32string_view(U"!?:;\u00BB").find(segs[k].first) != std::u32string_view::npos) return true;
        size_t b = k;
        while (b > 0 && segs[b - 1].space) --b;
        return b != k && b > 0 && !segs[b - 1].newline && segs[b - 1].last == U'\u00AB';
    };
    for (size_t i = 0; i < segs.size(); ++i) {
        Segment& s = segs[i];
        if (s.newline) { s.line = line; newLine(); continue; }
        // Wrapping needs something already on the line, so a word wider than the limit is placed
        // alone and overflows instead of wrapping forever.
        if (s.wordStart && style.maxWidth > 0 && x > 0 && !glued(i)) {
            float wordW = 0;
            // Measures the word plus each glued word after it, with the spaces between: for
            // "Bonjour !" the width covers all three segments, so the mark can't be left behind.
            for (size_t k = i;;) {
                size_t end = wordEnd(k);
                for (; k < end; ++k) wordW += segs[k].width;
                size_t next = k;
                while (next < segs.size() && segs[next].space) ++next;
                if (next == k || next >= segs.size() || segs[next].newline || !glued(next)) break;
                for (; k < next; ++k) wordW += segs[k].width;
            }
            if (x + wordW > style.maxWidth + 0.5f) {
                // Spaces that ended the line do not count toward its width.
                float trimmed = x;
                for (size_t k = i; k-- > 0 && segs[k].line == line && segs[k].space;) trimmed -= segs[k].width;
                x = trimmed;
                newLine();
            }
        }
        // Spaces right after a written line break are kept as an indent. `line` above zero implies
        // an earlier segment, so segs[i - 1] exists.
        if (s.space && x == 0 && line > 0 && !segs[i - 1].newline) { s.line = -1; continue; }
        s.line = line;
        s.x = x;
        x += s.width;
        float skip = baseSkip * (static_cast<float>(s.px) / basePx) * style.lineSpacing;
        lines[line].height = std::max(lines[line].height, skip);
        lines[line].ascent = std::max(lines[line].ascent, s.ascent);
    }
    lines[line].width = x;
    float y = 0;
    for (Line& l : lines) {
        // Lines with nothing on them, such as between two breaks or in an empty text, still take
        // the base font's height.
        if (l.height <= 0) l.height = res.lineHeight;
        if (l.ascent <= 0) l.ascent = baseAscent;
        y += l.height;
        res.width = std::max(res.width, l.width);
    }
    res.height = y;
    res.lines = static_cast<int>(lines.size());
    // Centre and right alignment use the whole wrapping width; left alignment shrinks the box to
    // the widest line.
    float boxW = style.maxWidth > 0 && style.alignment != TextAlignment::Left ? std::max(style.maxWidth, res.width) : res.width;
    std::vector<float> tops(lines.size());
    float top = 0;
    for (size_t i = 0; i < lines.size(); ++i) { tops[i] = top; top += lines[i].height; }
    for (Segment& s : segs) {
        if (s.newline || s.line < 0) continue;
        const Line& l = lines[s.line];
        // For a 120-wide line in a 200-wide box, centring shifts it by 40 and right alignment by
        // 80.
        float off = style.alignment == TextAlignment::Center ? (boxW - l.width) / 2
                  : style.alignment == TextAlignment::Right ? boxW - l.width : 0;
        s.x += off;
        // Puts all segments of a line on one baseline: with a line ascent of 30, a segment whose
        // ascent is 15 starts 15 lower.
        s.y = tops[s.line] + (l.ascent - s.ascent);
        // One area per segment, as tall as its line, so a link that wraps or changes style yields
        // several areas with the same index.
        if (text.runs[s.run].link >= 0)
            res.linkAreas.push_back({text.runs[s.run].link, Rect(s.x, tops[s.line], s.width, l.height)});
    }
    res.width = boxW;
    if (!draw || res.width <= 0 || res.height <= 0) return res;

    // 4. The picture.
    int pad = style.shadow ? std::max(0, style.shadowOffset) : 0;
    // One pixel of margin on each side, plus shadow room at the right and bottom: a width of 100.4
    // with a shadow offset of 2 gives 101 + 2 + 2 = 105.
    int W = static_cast<int>(std::ceil(res.width)) + pad + 2, H = static_cast<int>(std::ceil(res.height)) + pad + 2;
    // A picture this large would take gigabytes; callers draw such texts smaller.
    if (W > kMaxPicture || H > kMaxPicture) return res;
    auto tex = Texture::Create(W, H);
    if (!tex) return res;
    SDL_Surface* dst = tex->surface();
    res.pictureOffset = {1, 1};
    auto drawSeg = [&](const Segment& s, const Color& c, float alpha, int dx, int dy) {
        TTF_Font* f = font->Face(s.file, s.px);
        if (!f) f = primary;
        const TextRun& run = text.runs[s.run];
        TTF_SetFontStyle(f, StyleBits(run));
        // Glyphs are rendered opaque; the colour's transparency is applied once, by Composite
        // through `alpha`.
        SDL_Surface* g = TTF_RenderUTF8_Blended(f, s.text.c_str(), SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), 255});
        TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
        if (!g) return;
        if (s.scale != 1) {
            SDL_Surface* sc = Scaled(g, static_cast<int>(std::lround(g->w * s.scale)), static_cast<int>(std::lround(g->h * s.scale)));
            SDL_FreeSurface(g);
            g = sc;
            if (!g) return;
        }
        int gx = static_cast<int>(std::lround(s.x)) + 1 + dx, gy = static_cast<int>(std::lround(s.y)) + 1 + dy;
        Composite(dst, g, gx, gy, alpha);
        if (run.underline) {
            int thick = std::max(1, s.px / 14);
            // The bar starts one thickness below the baseline; at 32 pixels it is 32 / 14 = 2
            // thick.
            int uy = gy + static_cast<int>(s.ascent) + thick;
            SDL_Rect r{gx, uy, static_cast<int>(std::ceil(s.width)), thick};
            SDL_Surface* bar = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, r.w), r.h, 32, SDL_PIXELFORMAT_RGBA32);
            if (bar) {
                SDL_FillRect(bar, nullptr, SDL_MapRGBA(bar->format, Byte(c.r), Byte(c.g), Byte(c.b), 255));
                Composite(dst, bar, r.x, r.y, alpha);
                SDL_FreeSurface(bar);
            }
        }
        SDL_FreeSurface(g);
    };
    for (const Segment& s : segs) {
        if (s.newline || s.space || s.line < 0) continue;
        const TextRun& run = text.runs[s.run];
        // The shadow goes first so that the segment's own glyphs cover it.
        if (style.shadow) drawSeg(s, style.shadowColor, style.shadowColor.a, pad, pad);
        Color c = run.hasColor ? run.color : style.color;
        drawSeg(s, c, run.hasColor ? run.color.a : 1.f, 0, 0);
    }
    tex->Apply();
    res.texture = tex;
    return res;
}

}  // namespace vl
