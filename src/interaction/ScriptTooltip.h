#pragma once
// A short text that fades in over `fadeTime`, stays `duration`, fades out
// and is switched off (3 s in all with the defaults). A new Show restarts
// the whole cycle from transparent.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ScriptTooltip : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptTooltip>& d);

    float fadeTime = 1.f;
    float duration = 1.f;
    std::vector<vl::Ref<vl::GameObject>> assetsToFade;

    // The first label among its children.
    std::string text() const;
    // A localised label takes the value as its key; a plain label as its text.
    void SetText(const std::string& value);

    void Start() override;
    void Show() { Show(std::nullopt); }
    void Show(std::optional<std::string> txt);
    void ShowText(std::string txt) { Show(std::optional<std::string>(std::move(txt))); }
    // Fades out; called on its own it leaves the assets on, transparent.
    void Hide();

private:
    void ClearAssets();
    void SwitchAssets(bool on);
    vl::Routine ShowThenHide();
    vl::Routine SwitchOffAfterFade();
};
