#pragma once
// A widget font: "Prefabs/Fonts/<Name>" is assets/Prefabs/Fonts/<Name>.json,
//   {"font": {"files": ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "<fallback>"], "size": 32}}.
// Each character is drawn with the first file that has it; the colour emoji
// font always comes last, so pictures in texts never show as boxes.
// Loading a template without a "font" member gives null: it is not a font.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Asset.h"

typedef struct _TTF_Font TTF_Font;

namespace vl {

class Font : public Asset {
public:
    static const std::initializer_list<const char*>& Extensions();
    static std::shared_ptr<Font> LoadFile(const std::string& path);
    static std::shared_ptr<Font> FromFiles(std::vector<std::string> files, int size);
    // The engine's own font: a clear face made for beginning readers.
    static std::shared_ptr<Font> Default();
    static const char* EmojiFile();

    ~Font() override;

    const std::vector<std::string>& files() const { return files_; }
    // The size texts use when they name none.
    int size() const { return size_; }

    // The face of file `index` at a pixel size (opened once); null when the file cannot be opened.
    TTF_Font* Face(size_t index, int pixelSize);
    // The first file that draws `codePoint` (the last file when none does).
    size_t FileFor(char32_t codePoint, int pixelSize);
    // Bitmap faces (the emoji font) draw at one size; their pictures are scaled.
    bool IsFixedSize(size_t index);
    size_t fileCount() const { return files_.size(); }

    static bool InitText();

private:
    struct Face_ {
        int size;
        TTF_Font* font;
    };
    struct FileState {
        std::vector<Face_> faces;
        int fixed = -1;  // -1 unknown, 0 scalable, 1 fixed
        bool broken = false;
    };
    std::vector<std::string> files_;
    std::vector<FileState> state_;
    int size_ = 32;
};

}  // namespace vl
