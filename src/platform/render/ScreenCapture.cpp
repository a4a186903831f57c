/*
 * Carries screenshot paths through a frame: requests gather in one list, move to the due list
 * after the late update, and are written once the frame is drawn. The exit picture takes one of
 * two routes, at the end of the quitting frame for a window and at shutdown otherwise.
 */
#include "platform/render/ScreenCapture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/DataFolder.h"
#include "platform/render/RenderBackend.h"

namespace fs = std::filesystem;

namespace vl {
namespace {
// The most recently built instance, through which the static request function reaches an engine.
ScreenCapture* gCurrent = nullptr;
bool CheckShot(const std::vector<std::string>& v, std::string& error) {
    error = RenderBackend::ScreenshotTargetProblem(v[0]);
    if (!error.empty()) error = v[0] + ": " + error;
    return error.empty();
}
bool CheckEvery(const std::vector<std::string>& v, std::string& error) {
    double s = 0;
    if (!ParsePositiveSeconds(v[0], s)) {
        error = "needs a finite number of seconds above 0 (got '" + v[0] + "')";
        return false;
    }
    std::error_code ec;
    // A path that does not exist yet passes, because the constructor creates the folder.
    if (v[1].empty() || (fs::exists(v[1], ec) && !fs::is_directory(v[1], ec))) {
        error = "'" + v[1] + "' is not a folder";
        return false;
    }
    return true;
}
CommandLineFlag gShotFlag("screenshot", 1, "FILE  write the last drawn frame to FILE (a PNG) when the app exits", CheckShot);
CommandLineFlag gEveryFlag("screenshot-every", 2, "SECONDS DIR  write a frame every SECONDS of game time into DIR",
                           CheckEvery);
}  // namespace

VL_ENGINE_SYSTEM(ScreenCapture, 900)

ScreenCapture::ScreenCapture(Engine& engine) : engine_(engine) {
    gCurrent = this;
    const auto& flags = engine.options().flags;
    // When the flag holds several values, the last one wins.
    if (auto it = flags.find("screenshot"); it != flags.end() && !it->second.empty()) lastFrameFile_ = it->second.back();
    if (auto it = flags.find("screenshot-every"); it != flags.end() && it->second.size() >= 2) {
        everyDir_ = it->second[1];
        if (!ParsePositiveSeconds(it->second[0], every_)) {
            Log::Error("ScreenCapture :: --screenshot-every needs a positive number of seconds");
            every_ = 0;
        } else {
            std::error_code ec;
            fs::create_directories(everyDir_, ec);
        }
    }
}

ScreenCapture::~ScreenCapture() {
    // A newer instance may have taken the slot, and it must stay registered.
    if (gCurrent == this) gCurrent = nullptr;
}

void ScreenCapture::OnShutdown() {
    // A window's exit picture is written in OnEndOfFrame, so only the other back ends continue
    // here.
    if (lastFrameFile_.empty() || engine_.renderer()->isWindow()) return;
    // The run's last frame knows it is the last (the quit is asked before it); an engine
    // stopped without a quit draws the state it ends in.
    if (!exitDrawn_) engine_.DrawFrame();
    Write(lastFrameFile_);
}

double ScreenCapture::SecondsUntilWork() const {
    if (!pending_.empty()) return 0;
    return every_ > 0 ? std::max(0.0, nextAt_ - Time::time) : kNoWork;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (!gCurrent || path.empty()) return false;
    fs::path p(path);
    // Refuses a parent step anywhere in the path, absolute or not: "shots/../a.png" fails.
    for (const auto& part : p)
        if (part == "..") {
            Log::Error("ScreenCapture :: refused the screenshot name " + path);
            return false;
        }
    std::string full = p.is_absolute() ? path : DataFolder::Path() + "/" + path;
    // Success means the path is queued; a write that fails later is not reported to the caller.
    gCurrent->pending_.push_back(full);
    return true;
}

void ScreenCapture::OnAfterLateUpdate() {
    due_.clear();
    // Swapping fixes this frame's set, so a request made from here on waits for the next frame.
    due_.swap(pending_);
    // The small tolerance absorbs rounding in the summed times. As the next time starts at 0, the
    // first frame is captured too.
    if (every_ > 0 && Time::time + 1e-9 >= nextAt_) {
        char name[64];
        std::snprintf(name, sizeof name, "frame_%05d.png", ++everyIndex_);
        due_.push_back((fs::path(everyDir_) / name).string());
        nextAt_ += every_;
        // Skips missed intervals after a long frame: with a step of 1, due at 3 and now 7.5, the
        // next is 8.5, not a burst of late captures.
        if (nextAt_ <= Time::time) nextAt_ = Time::time + every_;
    }
    // Only the frames written are drawn for capturing: those due now, and the exit frame.
    bool exitFrame = !lastFrameFile_.empty() && engine_.quitRequested();
    if (exitFrame || !due_.empty()) engine_.RequestDraw();
    // Stays set once the exit frame has been requested, which spares OnShutdown a second draw.
    exitDrawn_ = exitDrawn_ || exitFrame;
}

void ScreenCapture::OnEndOfFrame() {
    for (const auto& path : due_) Write(path);
    due_.clear();
    if (!lastFrameFile_.empty() && engine_.quitRequested() && engine_.renderer()->isWindow()) Write(lastFrameFile_);
}

bool ScreenCapture::Write(const std::string& path) {
    RenderBackend* r = engine_.renderer();
    if (!r) return false;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    // A folder that cannot be created shows up as a failed save below, and only successful saves
    // are recorded.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (!r->SavePng(path)) return false;
    written_.push_back(path);
    Log::Info("ScreenCapture :: wrote " + path);
    return true;
}

}  // namespace vl
