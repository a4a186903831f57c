#pragma once
// The app as the system sees it: its folders, web pages opened in the
// desktop's browser, and the pause and resume notification (window
// minimised and restored, or the app sent to the background).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace vl {

class Application {
public:
    static std::string persistentDataPath();
    // The build's streamed files ("videoIntro.mp4"): assets/StreamingAssets of the first root that has it.
    static std::string streamingAssetsPath();
    static bool isPaused();

    // Opens an https address with the desktop's opener, started directly with
    // an argument vector (no shell). Anything else is refused and logged.
    static bool OpenURL(const std::string& url);
    // Tests replace the launcher to record what would be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetLauncher(Launcher launcher);
    static void ResetLauncher();
    // What OpenURL was asked to open in a headless run (or without an engine),
    // where it never starts the opener; a test's launcher is called instead.
    static const std::vector<std::string>& HeadlessOpenedUrls();
    static void ClearHeadlessOpenedUrls();
    // Whether OpenURL would accept the address.
    static bool IsOpenableUrl(const std::string& url);

    // Raised with true on pause and false on resume.
    static Event<bool>& pauseChanged();
};

}  // namespace vl
