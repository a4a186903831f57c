#pragma once
// The promotion button: the picture of the maker's other app that the
// server names for this app, language and device class, kept as "spot.png"
// in the user-image folder (a later run shows the kept file at once). A tap
// opens the promoted app's store page, once the button has been up for
// `activationDelay` seconds and an image address is known in this process.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class TextureLoader;

class ScriptButtonSpot : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptButtonSpot>& d);
    static constexpr const char* IMAGE_NAME = "spot.png";

    vl::Ref<TextureLoader> textureURL;
    float activationDelay = 0.5f;
    bool activated = false;

    void Start() override;
    // A tab left before the delay was over waits it out again when shown.
    void OnEnable() override;
    // Shows the image of the address known now (or the kept file).
    void LoadImage();
    void OnClickButton();
    vl::Routine ActivateButton();

private:
    void ShowTakesTaps();
    bool started_ = false;
};
