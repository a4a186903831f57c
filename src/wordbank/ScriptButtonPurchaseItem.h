#pragma once
// One painting of the coin store: it shows the word offered (or the boy or
// girl picture for the child's own first name), and a tap either has the
// store's character say there are not enough coins or opens the purchase.
#include <memory>
#include <string>

#include "learner/WordData.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/render/DataCodecs.h"
#include "platform/render/Renderer.h"

enum class OverridePainting { DontOverride = 0, OverrideBoy = 1, OverrideGirl = 2 };

VL_ENUM_NAMES(OverridePainting, {"DontOverride", OverridePainting::DontOverride},
              {"OverrideBoy", OverridePainting::OverrideBoy}, {"OverrideGirl", OverridePainting::OverrideGirl})

class ScriptButtonPurchaseItem : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptButtonPurchaseItem>& d);
    static constexpr const char* kBoyPicture = "default_boy";
    static constexpr const char* kGirlPicture = "default_girl";

    vl::Ref<vl::GameObject> character;
    std::shared_ptr<vl::AudioClip> clipNotEnoughMoney;
    vl::Ref<vl::Renderer> painting;
    WordDataPtr item;
    OverridePainting overridePainting = OverridePainting::DontOverride;

    void UpdatePainting(WordDataPtr newItem);
    void OnWordClick();
    // The picture's name for a word and a choice of override.
    static std::string PictureName(const WordData& word, OverridePainting o);
};
