#pragma once
// Saves a picture of the screen into the photo gallery, named from the
// clock ("velloram_2020-03-14_09-26-53.png", "_1", "_2" … when taken), and
// sets `tookScreen` for the frame after it arrives. A picture that cannot
// reach the gallery stays in the data folder.
#include <string>

#include "platform/core/Component.h"

class ScreenshotController : public vl::Component {
public:
    static void Describe(vl::Describer<ScreenshotController>& d);

    bool tookScreen = false;

    void TakeScreen();
    void Update() override;

    // "velloram_" + the local date and time + ".png".
    static std::string FileNameNow();
    // Tells the platform's photo list about a new picture (on a desktop the folder is the list).
    static void AddedToGallery(const std::string& path);

private:
    vl::Routine Capture();
};
