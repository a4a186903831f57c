/*
 * Looks up a frame by name and calls CallMessageFunc only once that frame is set.
 */
#include "interaction/ChangeSpriteBeh.h"

#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

using namespace vl;

void ChangeSpriteBeh::Describe(Describer<ChangeSpriteBeh>& d) {
    d.base<SpriteBehaviorBase>();
    d.field("spriteName", &ChangeSpriteBeh::spriteName);
    d.message("ChangeSprite", &ChangeSpriteBeh::ChangeSprite);
}
VL_COMPONENT(ChangeSpriteBeh)

void ChangeSpriteBeh::ChangeSprite() {
    // An empty name or a missing sprite renderer ends quietly, without the message; an unknown
    // frame is also logged.
    if (spriteName.empty()) return;
    auto* sprite = GetComponent<SpriteRenderer>();
    if (!sprite) return;
    if (!sprite->SetSpriteByName(spriteName)) {
        Log::Warning("ChangeSpriteBeh :: no frame " + spriteName + " for " + name());
        return;
    }
    CallMessageFunc();
}
