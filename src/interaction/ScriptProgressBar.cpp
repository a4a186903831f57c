/*
 * Stores a progress value and shows it in two places, a material's "_Progress" and a text mesh,
 * each skipped on its own when its object or component is absent.
 */
#include "interaction/ScriptProgressBar.h"

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

using namespace vl;

void ScriptProgressBar::Describe(Describer<ScriptProgressBar>& d) {
    d.field("progress", &ScriptProgressBar::progress);
    d.field("progressBar", &ScriptProgressBar::progressBar);
    d.field("progressText", &ScriptProgressBar::progressText);
    d.message("SetProgress", &ScriptProgressBar::SetProgress);
}
VL_COMPONENT(ScriptProgressBar)

void ScriptProgressBar::SetProgress(float newValue) {
    progress = newValue;
    if (GameObject* bar = progressBar.get())
        if (auto* r = bar->GetComponent<Renderer>()) r->material()->SetFloat("_Progress", Mathf::Clamp01(progress));
    // The cast cuts the fraction off instead of rounding: 0.509 becomes 50.9 and is shown as
    // "50%".
    if (GameObject* label = progressText.get())
        if (auto* text = label->GetComponent<TextMesh>())
            text->text = std::to_string(static_cast<int>(progress * 100.f)) + "%";
}
