/*
 * Adjust measures the label and the background's renderer, scales the background by the ratio of
 * the two sizes, aligns the anchors and then parents the label. The order matters: the label must
 * be outside the background while that is scaled, and the alignment needs the final size.
 */
#include "interaction/AdjustBackgroundToText.h"

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"

using namespace vl;

void AdjustBackgroundToText::Describe(Describer<AdjustBackgroundToText>& d) {
    d.field("label", &AdjustBackgroundToText::label);
    d.field("background", &AdjustBackgroundToText::background);
    d.field("backgroundScale", &AdjustBackgroundToText::backgroundScale);
    d.field("backgroundPoint", &AdjustBackgroundToText::backgroundPoint);
    d.field("textPoint", &AdjustBackgroundToText::textPoint);
    d.field("colliderOffsetFactor", &AdjustBackgroundToText::colliderOffsetFactor);
    d.message("Adjust", &AdjustBackgroundToText::Adjust);
}
VL_COMPONENT(AdjustBackgroundToText)

void AdjustBackgroundToText::Adjust() {
    if (!label) label = GetComponent<UILabel>();
    if (!label) {
        Log::Error("AdjustBackgroundToText :: can't find the label of " + name());
        return;
    }
    Renderer* back = background ? background->GetComponent<Renderer>() : nullptr;
    if (!back) {
        Log::Error("AdjustBackgroundToText :: " + name() + " has no background with a renderer");
        return;
    }
    Transform* text = label->transform();
    Transform* bg = background->transform();
    // A label already on its background would be stretched with it; it
    // leaves for the measure and comes back at the end.
    bool onBackground = text->parent() == bg;
    if (onBackground) text->SetParent(bg->parent(), true);
    label->UpdateLayout();
    Vector3 textSize = label->bounds().size;
    Vector3 backSize = back->bounds().size;
    // Both sizes are divisors below. A label detached for the measure has to go back before this
    // exit.
    if (backSize.x == 0 || backSize.y == 0) {
        Log::Warning("AdjustBackgroundToText :: the background of " + name() + " has no size; nothing changes");
        if (onBackground) text->SetParent(bg, true);
        return;
    }
    Vector3 s = bg->localScale();
    // The ratio corrects the current scale: a text 3 wide on a background 2 wide, with scale 1 and
    // `backgroundScale.x` 1.2, gives 1 * 3 / 2 * 1.2 = 1.8.
    bg->SetLocalScale({s.x * textSize.x / backSize.x * backgroundScale.x, s.y * textSize.y / backSize.y * backgroundScale.y, s.z});
    // The background is the source here, so it moves and the text stays where it is.
    AlignTool::AlignWithPoint3D(bg, backgroundPoint, text, textPoint);
    text->SetParent(bg, true);
    auto* box = background->GetComponent<BoxCollider>();
    if (!box) box = background->AddComponent<BoxCollider>();
    float bx = bg->position().x, tx = text->position().x;
    // The sign tells on which side of the text the background's position lies; equal positions
    // give 0 and no nudge.
    float side = bx > tx ? 1.f : (bx < tx ? -1.f : 0.f);
    box->center.x += side * colliderOffsetFactor * 0.01f;
}
