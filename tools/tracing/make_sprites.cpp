// Draws the pictures of the letter-tracing scene at build time, so that no
// drawn picture is kept in the repository:
//   Sprites/Maj/A.png ... Z.png and Sprites/Min/a.png ... z.png, the letters
//   in Andika (a font made for beginning readers), and their highlighted
//   twins under Sprites/MajHl/ and Sprites/MinHl/;
//   Sprites/AtlasMoleGame.png with its frame table: the track dots, each with
//   a lit "_yellow" twin.
// Usage: make_sprites FONT.ttf OUT_DIR
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool SaveLetter(TTF_Font* font, char letter, SDL_Color colour, SDL_Color outline, const fs::path& file) {
    char text[2] = {letter, 0};
    // A soft outline under the letter keeps it readable on any background.
    TTF_SetFontOutline(font, 6);
    SDL_Surface* back = TTF_RenderUTF8_Blended(font, text, outline);
    TTF_SetFontOutline(font, 0);
    SDL_Surface* front = TTF_RenderUTF8_Blended(font, text, colour);
    if (!back || !front) return false;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, back->w, back->h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(back, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(back, nullptr, out, nullptr);
    SDL_Rect at{6, 6, front->w, front->h};
    SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(front, nullptr, out, &at);
    fs::create_directories(file.parent_path());
    bool ok = IMG_SavePNG(out, file.string().c_str()) == 0;
    SDL_FreeSurface(out);
    SDL_FreeSurface(back);
    SDL_FreeSurface(front);
    return ok;
}

// A filled disc with a darker rim, antialiased, at (cx, cy) in the sheet.
void Disc(SDL_Surface* s, int cx, int cy, float r, Uint32 fill, Uint32 rim) {
    auto* px = static_cast<Uint32*>(s->pixels);
    int pitch = s->pitch / 4;
    for (int y = cy - static_cast<int>(r) - 2; y <= cy + static_cast<int>(r) + 2; ++y)
        for (int x = cx - static_cast<int>(r) - 2; x <= cx + static_cast<int>(r) + 2; ++x) {
            float d = std::hypot(static_cast<float>(x - cx) + 0.5f, static_cast<float>(y - cy) + 0.5f);
            float cover = std::clamp(r - d + 0.5f, 0.f, 1.f);
            if (cover <= 0) continue;
            Uint32 c = d > r - 3 ? rim : fill;
            Uint32 a = static_cast<Uint32>(((c >> 24) & 0xFF) * cover);
            px[y * pitch + x] = (a << 24) | (c & 0xFFFFFF);
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_sprites FONT.ttf OUT_DIR\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "make_sprites: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(argv[1], 150);
    if (!font) {
        std::fprintf(stderr, "make_sprites: cannot open %s: %s\n", argv[1], TTF_GetError());
        return 1;
    }
    fs::path out = argv[2];
    SDL_Color plain{0x5B, 0x3A, 0x29, 255}, lit{0xF2, 0x8C, 0x0F, 255};
    SDL_Color rimPlain{255, 255, 255, 255}, rimLit{255, 0xF3, 0xB0, 255};
    for (char c = 'A'; c <= 'Z'; ++c) {
        char small = static_cast<char>(c - 'A' + 'a');
        std::string cs(1, c), ss(1, small);
        if (!SaveLetter(font, c, plain, rimPlain, out / "Sprites/Maj" / (cs + ".png")) ||
            !SaveLetter(font, c, lit, rimLit, out / "Sprites/MajHl" / (cs + ".png")) ||
            !SaveLetter(font, small, plain, rimPlain, out / "Sprites/Min" / (ss + ".png")) ||
            !SaveLetter(font, small, lit, rimLit, out / "Sprites/MinHl" / (ss + ".png"))) {
            std::fprintf(stderr, "make_sprites: cannot draw %c: %s\n", c, SDL_GetError());
            return 1;
        }
    }
    TTF_CloseFont(font);

    // The dot sheet: "dot" and "dot_start" (the first dot of a stroke), each with its lit twin.
    const int cell = 40;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cell * 4, cell, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, 0);
    SDL_LockSurface(sheet);
    Disc(sheet, cell / 2, cell / 2, 10, 0xFFB89A84, 0xFF7A5641);
    Disc(sheet, cell + cell / 2, cell / 2, 11, 0xFFFFD23F, 0xFFE08A00);
    Disc(sheet, 2 * cell + cell / 2, cell / 2, 16, 0xFF7BC67B, 0xFF2E7D32);
    Disc(sheet, 3 * cell + cell / 2, cell / 2, 17, 0xFFFFD23F, 0xFF2E7D32);
    SDL_UnlockSurface(sheet);
    fs::create_directories(out / "Sprites");
    if (IMG_SavePNG(sheet, (out / "Sprites/AtlasMoleGame.png").string().c_str()) != 0) return 1;
    SDL_FreeSurface(sheet);
    std::ofstream table(out / "Sprites/AtlasMoleGame.json");
    table << "{\"atlas\": {\"pixelsPerUnit\": 100, \"frames\": {"
          << "\"dot\": [0, 0, 40, 40], \"dot_yellow\": [40, 0, 40, 40], "
          << "\"dot_start\": [80, 0, 40, 40], \"dot_start_yellow\": [120, 0, 40, 40]}}}\n";
    TTF_Quit();
    return table.good() ? 0 : 1;
}
