#pragma once
// A decoded picture: 8-bit RGBA, rows from the top. Decoding (PNG, JPEG and
// the other formats of SDL2_image) reads the size from the file's header
// first and refuses pictures larger than the bound, so a hostile file cannot
// make us allocate gigabytes.
#include <cstdint>
#include <string>
#include <vector>

namespace vl {

class Image {
public:
    static constexpr int kMaxSide = 8192;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    void Reset(int width, int height);
    // RGBA of one pixel (x from the left, y from the top).
    std::uint32_t PixelAt(int x, int y) const;

    bool Decode(const std::string& bytes, int maxSide = kMaxSide);
    bool LoadFile(const std::string& path, int maxSide = kMaxSide);
    bool EncodePng(std::string& out) const;
    bool SavePng(const std::string& path) const;
    // A copy whose longer side is at most `maxSide` (kept proportions; smooth scaling).
    Image Fitted(int maxSide) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace vl
