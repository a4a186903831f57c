/*
 * Shows a group of objects for a while and fades them out again. Show clears what an earlier call
 * left, fades the assets in and starts ShowThenHide, which waits, calls Hide and leaves the
 * switching off to SwitchOffAfterFade. All steps share assetsToFade, whose null entries are
 * skipped.
 */
#include "interaction/ScriptTooltip.h"

#include "platform/anim/Tween.h"
#include "platform/ui/UILabel.h"
#include "services/LocalizedLabel.h"

using namespace vl;

void ScriptTooltip::Describe(Describer<ScriptTooltip>& d) {
    d.field("fadeTime", &ScriptTooltip::fadeTime);
    d.field("duration", &ScriptTooltip::duration);
    d.field("assetsToFade", &ScriptTooltip::assetsToFade);
    // The cast picks the overload without arguments; ShowText handles the same message when it
    // carries a text.
    d.message("Show", static_cast<void (ScriptTooltip::*)()>(&ScriptTooltip::Show));
    d.message("Show", &ScriptTooltip::ShowText);
    d.message("Hide", &ScriptTooltip::Hide);
}
VL_COMPONENT(ScriptTooltip)

std::string ScriptTooltip::text() const {
    auto* label = gameObject()->GetComponentInChildren<UILabel>(true);
    return label ? label->text : "";
}

void ScriptTooltip::SetText(const std::string& value) {
    if (auto* localized = gameObject()->GetComponentInChildren<LocalizedLabel>(true)) {
        // With a LocalizedLabel the value is a key to look up, not the text to show.
        localized->key = value;
        localized->UpdateLocalization();
    } else if (auto* label = gameObject()->GetComponentInChildren<UILabel>(true)) {
        label->SetText(value);
    }
}

void ScriptTooltip::Start() { ClearAssets(); }

void ScriptTooltip::ClearAssets() {
    for (auto& asset : assetsToFade)
        if (asset) {
            // A fade of zero length, so that the next fade-in starts from transparent.
            Tween::FadeTo(asset.get(), 0.f, 0.f);
            asset->SetActive(false);
        }
}

void ScriptTooltip::SwitchAssets(bool on) {
    for (auto& asset : assetsToFade)
        if (asset) asset->SetActive(on);
}

void ScriptTooltip::Show(std::optional<std::string> txt) {
    ClearAssets();
    // Ends the waits of an earlier Show, which would otherwise hide the new tooltip too soon.
    StopAllRoutines();
    SwitchAssets(true);
    for (auto& asset : assetsToFade)
        if (asset) Tween::FadeTo(asset.get(), 1.f, fadeTime);
    if (txt) SetText(*txt);
    StartRoutine(ShowThenHide());
}

// Only fades; the assets stay active until SwitchOffAfterFade or ClearAssets switches them off.
void ScriptTooltip::Hide() {
    for (auto& asset : assetsToFade)
        if (asset) Tween::FadeTo(asset.get(), 0.f, fadeTime);
}

Routine ScriptTooltip::ShowThenHide() {
    // The fade-in is not counted in duration: with fadeTime 0.5 and duration 3, hiding starts at
    // 3.5 s and the assets go off at about 4 s.
    co_await Wait(fadeTime);
    co_await Wait(duration);
    Hide();
    StartRoutine(SwitchOffAfterFade());
}

Routine ScriptTooltip::SwitchOffAfterFade() {
    co_await Wait(fadeTime);
    SwitchAssets(false);
}
