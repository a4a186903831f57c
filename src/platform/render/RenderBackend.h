#pragma once
// Where frames are drawn: a real window, or an offscreen surface for
// headless runs and screenshots. Both give an SDL_Renderer to draw with.
//
// A frame's clear waits for the first drawing, so that a full-screen opaque
// clear (a camera's background) replaces it instead of painting twice. What
// a frame draws is also written down as a plain record (pictures by id and
// revision, rectangles, vertices, colours): comparing a frame's record with
// the one last presented tells whether the picture can have changed.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;

namespace vl {

class RenderBackend {
public:
    RenderBackend();
    virtual ~RenderBackend();
    static std::unique_ptr<RenderBackend> CreateWindow(int width, int height, const std::string& title);
    static std::unique_ptr<RenderBackend> CreateOffscreen(int width, int height);

    virtual SDL_Renderer* sdl() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool isWindow() const = 0;
    // Starts a frame that will be shown; the clear is done lazily (see Clear).
    void BeginFrame(const Color& clear);
    void Present();
    // Clears the whole target with an opaque colour, replacing whatever was drawn before in the frame.
    void Clear(const Color& colour);
    // The renderer to draw with now (the frame's clear done first); null while recording.
    SDL_Renderer* Target();
    // How many frames were presented.
    std::uint64_t presentCount() const { return presents_; }

    // A frame that is only written down: Target() is null, drawing code records instead.
    void BeginRecord();
    bool recording() const { return recording_; }
    // True when the recorded frame differs from the last presented one (or that is unknown).
    bool EndRecord();
    // What the frame draws, in a plain form; drawing code appends here in both kinds of frames.
    void Record(const void* bytes, std::size_t size);
    template <class T> void Record(const T& value) {
        static_assert(std::is_arithmetic_v<T>, "only padding-free values compare byte for byte");
        Record(&value, sizeof value);
    }
    // The next frame is drawn whatever it records (content the record cannot see, a damaged window).
    void Invalidate() { lastValid_ = false; }
    // Writes what was drawn last as a PNG (to a temporary name, then renamed).
    virtual bool SavePng(const std::string& path) = 0;
    // Desktop full screen (the screen's own size, no mode change) or a window;
    // false where there is no window to switch.
    virtual bool SetFullScreen(bool on) { return false; }
    // The window's own flags (SDL_WINDOW_...); 0 offscreen.
    virtual std::uint32_t windowFlags() const { return 0; }

    // Uploaded textures belong to one back end; the id tells them apart even
    // when a later back end reuses the same SDL renderer address.
    std::uint64_t id() const { return id_; }
    static bool IsLive(std::uint64_t id);
    // Why a screenshot may not be written to `path` ("" when it may): only a
    // regular file or nothing is replaced, never a folder, link or device.
    static std::string ScreenshotTargetProblem(const std::string& path);

protected:
    virtual void PresentNow() = 0;

private:
    void FlushClear();
    std::uint64_t id_;
    std::uint64_t presents_ = 0;
    bool clearPending_ = false;
    Color clear_;
    bool recording_ = false;
    std::vector<unsigned char> record_;
    std::vector<unsigned char> last_;
    bool lastValid_ = false;
};

}  // namespace vl
