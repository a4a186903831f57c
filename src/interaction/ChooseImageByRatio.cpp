/*
 * Start turns the screen's proportions into a suffix and loads the picture of that name; if there
 * is none, the sprite keeps what it shows.
 */
#include "interaction/ChooseImageByRatio.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"

using namespace vl;

void ChooseImageByRatio::Describe(Describer<ChooseImageByRatio>& d) {
    d.field("imageName", &ChooseImageByRatio::imageName);
    d.field("ratio", &ChooseImageByRatio::ratio);
}
VL_COMPONENT(ChooseImageByRatio)

void ChooseImageByRatio::Start() {
    float r = static_cast<float>(Camera::ScreenWidth()) / static_cast<float>(Camera::ScreenHeight());
    // The ranges leave room for near matches: 1920 by 1080 gives about 1.78 and 1024 by 768 about
    // 1.33, while 1280 by 800 gives 1.6 and keeps `ratio` as set.
    if (r > 1.7f && r < 1.8f) ratio = "_16_9";
    else if (r > 1.3f && r < 1.4f) ratio = "_4_3";
    auto* renderer = GetComponent<SpriteRenderer>();
    if (!renderer) return;
    auto sprite = Resources::Load<Sprite>(imageName + ratio);
    if (!sprite) {
        Log::Warning("ChooseImageByRatio :: no picture " + imageName + ratio);
        return;
    }
    renderer->SetSprite(sprite);
}
