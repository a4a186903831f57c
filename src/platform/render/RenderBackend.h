#pragma once
// Where frames are drawn: a real window, or an offscreen surface for
// headless runs and screenshots. Both give an SDL_Renderer to draw with.
//
// A frame's clear waits for the first drawing, so that a full-screen opaque
// clear (a camera's background) replaces it instead of painting twice. What
// a frame draws is also written down as a plain record (pictures by id and
// revision, rectangles, vertices, colours): comparing a frame's record with
// the one last presented tells whether the picture can have changed.
//
// The record is cut into drawing steps, each with the screen rectangle it
// can touch. On a target that keeps its picture between frames (software
// drawing), a frame whose steps differ from the last one in a few places is
// drawn again only inside the rectangles of those steps, old and new.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Rect;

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
    // How many frames were presented, and how many of them were drawn again only where they changed.
    std::uint64_t presentCount() const { return presents_; }
    std::uint64_t partialPresentCount() const { return partialPresents_; }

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
    // Starts a drawing step that touches at most the pixels of `bounds`
    // (x0, y0, x1, y1; clamped to the target), or anything at all without one.
    void BeginStep(std::optional<std::array<float, 4>> bounds);
    // Runs one SDL call of the current step on the target (none while recording): once, or once
    // for each redrawn rectangle it meets, clipped to it.
    void Draw(const std::function<void(SDL_Renderer*)>& call);
    // The clip of the following steps (none: the whole target).
    void SetClip(const SDL_Rect* clip);
    // The rectangles the frame being drawn redraws (empty: all of it).
    const std::vector<std::array<int, 4>>& redrawn() const { return redrawn_; }
    // The next frame is drawn whatever it records (content the record cannot see, a damaged window).
    void Invalidate() { lastValid_ = false; }
    // Writes what was drawn last as a PNG (to a temporary name, then renamed).
    virtual bool SavePng(const std::string& path) = 0;
    // Desktop full screen (the screen's own size, no mode change) or a window;
    // false where there is no window to switch.
    virtual bool SetFullScreen(bool on) { return false; }
    // The window's own flags (SDL_WINDOW_...); 0 offscreen.
    virtual std::uint32_t windowFlags() const { return 0; }
    // True when what was presented stays on the target for the next frame (software drawing),
    // so a frame may be drawn again only where it changed.
    virtual bool keepsPicture() const { return false; }
    // True when presenting waits for the display's next refresh (an accelerated window's vsync).
    virtual bool pacedByDisplay() const { return false; }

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
    struct Step {
        std::size_t begin;  // offset of its bytes in the record
        std::array<int, 4> box;  // x0, y0, x1, y1
        bool bounded;
    };
    void FlushClear();
    void ApplyClip(SDL_Renderer* r, const std::array<int, 4>* within);
    // The rectangles to redraw (none: nothing on the target changed), or nullopt when the
    // whole frame must be.
    std::optional<std::vector<std::array<int, 4>>> ChangedAreas() const;
    std::vector<Step> steps_;
    std::vector<Step> lastSteps_;
    std::vector<std::array<int, 4>> redrawn_;
    std::vector<std::array<int, 4>> nextRedrawn_;
    bool partialNext_ = false;
    std::optional<std::array<int, 4>> clip_;
    std::uint64_t id_;
    std::uint64_t presents_ = 0;
    std::uint64_t partialPresents_ = 0;
    bool clearPending_ = false;
    Color clear_;
    bool recording_ = false;
    std::vector<unsigned char> record_;
    std::vector<unsigned char> last_;
    bool lastValid_ = false;
};

}  // namespace vl
