#pragma once
// The boot scene's controller: plays the intro movie (a touch skips it),
// checks the save file, repairs it when it can, and opens the first-run
// intro when there is no child yet, the main scene otherwise.
#include <string>

#include "platform/core/Component.h"

class VideoManager : public vl::Component {
public:
    static void Describe(vl::Describer<VideoManager>& d);

    std::string path = "videoIntro.mp4";
    std::string nextSceneWithFileData;
    std::string nextSceneWithoutFileData;

    void Start() override;
    void AfterVideo();
    void videoDidStop() { AfterVideo(); }

private:
    vl::Routine StartUp();
};

// The native movie plug-in of another platform; nothing to do here.
class VideoDisplay {
public:
    static void Play(const std::string&) {}
    static void audioAlwaysOn() {}
    static void changeAudioState(bool) {}
    static bool getAudioState() { return true; }
};
