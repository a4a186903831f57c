/*
 * Takes a screenshot in a routine: it captures into the data folder, polls once a frame until the
 * file exists there, then moves it to the gallery. The names of captures under way sit in one set
 * shared by all instances, and FreeName checks that set as well as both folders. Each failure ends
 * the routine early, so tookScreen is set only after a successful move.
 */
#include "interaction/ScreenshotController.h"

#include <cstdio>
#include <set>

#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Files.h"
#include "platform/device/Gallery.h"
#include "platform/render/ScreenCapture.h"
#include "services/DateTime.h"

using namespace vl;

void ScreenshotController::Describe(Describer<ScreenshotController>& d) {
    d.field("tookScreen", &ScreenshotController::tookScreen);
    d.message("TakeScreen", &ScreenshotController::TakeScreen);
}
VL_COMPONENT(ScreenshotController)

namespace {

// Names of captures still on their way, so two in one second never share one.
std::set<std::string>& InFlight() {
    // Allocated once and never freed, so a Release that runs during shutdown still finds the set.
    static auto* s = new std::set<std::string>();
    return *s;
}

// `base` + ".png", or with "_1", "_2" … when a picture of that name exists
// in one of the folders or is on its way.
std::string FreeName(const std::string& base, const std::string& galleryFolder) {
    for (int i = 0;; ++i) {
        std::string name = base + (i == 0 ? "" : "_" + std::to_string(i)) + ".png";
        if (InFlight().count(name)) continue;
        if (Files::Exists(galleryFolder + "/" + name) || Files::Exists(DataFolder::Path() + "/" + name)) continue;
        return name;
    }
}

// Expects a name ending in a four-character extension: "a_1.png" gives "a_1".
std::string Stem(const std::string& name) { return name.substr(0, name.size() - 4); }

}  // namespace

std::string ScreenshotController::FileNameNow() {
    DateTime now = DateTime::Now();
    char buf[64];
    std::snprintf(buf, sizeof buf, "velloram_%04d-%02d-%02d_%02d-%02d-%02d.png", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return buf;
}

void ScreenshotController::AddedToGallery(const std::string& path) {
    Log::Info("ScreenshotController :: added to the gallery: " + path);
}

void ScreenshotController::TakeScreen() { StartRoutine(Capture()); }

void ScreenshotController::Update() {
    if (tookScreen) tookScreen = false;
}

Routine ScreenshotController::Capture() {
    co_await EndOfFrame();
    std::string gallery = Gallery::Folder();
    std::string name = FreeName(Stem(FileNameNow()), gallery);
    std::string captured = DataFolder::Path() + "/" + name;
    if (!ScreenCapture::CaptureScreenshot(name)) {
        Log::Error("ScreenshotController :: the screen could not be captured");
        co_return;
    }
    // No co_await lies between choosing the name and this insert, so another capture routine
    // cannot pick the same name in between.
    InFlight().insert(name);
    // The destructor gives the name back on each way out of the routine, also when its frame is
    // destroyed while waiting.
    struct Release {
        std::string name;
        ~Release() { InFlight().erase(name); }
    } release{name};
    while (!Files::Exists(captured)) co_await EndOfFrame();

    if (!Files::CreateDirectory(gallery)) {
        Log::Error("ScreenshotController :: the gallery folder " + gallery + " cannot be made; the picture stays at " +
                   captured);
        co_return;
    }
    // A picture that reached the gallery meanwhile under this name is kept too.
    std::string target = gallery + "/" + name;
    // The name is still in the in-flight set, so FreeName skips it and adds a suffix: "x_1.png"
    // becomes "x_1_1.png".
    if (Files::Exists(target)) target = gallery + "/" + FreeName(Stem(name), gallery);
    if (!Files::Move(captured, target)) {
        Log::Error("ScreenshotController :: the picture could not reach the gallery; it stays at " + captured);
        co_return;
    }
    AddedToGallery(target);
    tookScreen = true;
}
