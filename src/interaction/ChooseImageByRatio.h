#pragma once
// Shows the picture `imageName` + a suffix for the screen's ratio: "_16_9",
// "_4_3", or the scene's own `ratio` for any other screen.
#include <string>

#include "platform/core/Component.h"

class ChooseImageByRatio : public vl::Component {
public:
    static void Describe(vl::Describer<ChooseImageByRatio>& d);

    std::string imageName;
    std::string ratio;

    void Start() override;
};
