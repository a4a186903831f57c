#pragma once
// Screenshots: the drawn frame written to a PNG at the end of a frame
// (to a temporary name, then renamed). A relative file name goes into the
// persistent data folder. The app's --screenshot FILE writes the last frame
// before it exits; --screenshot-every SECONDS DIR writes a strip of frames.
#include <string>
#include <vector>

#include "platform/app/EngineSystem.h"

namespace vl {

class ScreenCapture : public EngineSystem {
public:
    explicit ScreenCapture(Engine& engine);
    ~ScreenCapture() override;

    // Asks for the next frame to be written to `path`; false when the name is refused.
    static bool CaptureScreenshot(const std::string& path);
    // The files written so far by this engine, in order.
    const std::vector<std::string>& written() const { return written_; }

    void OnAfterLateUpdate() override;
    void OnEndOfFrame() override;
    void OnShutdown() override;
    double SecondsUntilWork() const override;

private:
    bool Write(const std::string& path);
    Engine& engine_;
    std::vector<std::string> pending_;
    std::vector<std::string> due_;
    std::vector<std::string> written_;
    std::string lastFrameFile_;
    double every_ = 0;
    std::string everyDir_;
    double nextAt_ = 0;
    int everyIndex_ = 0;
    bool exitDrawn_ = false;
};

}  // namespace vl
