/*
 * Carries an offered word from the wall to the purchase scene by way of the child's state.
 * UpdatePainting stores the word and draws it; a tap notes the gender picked, checks the coins,
 * then leaves the word in currentPurchase and loads the scene. No coin is taken here.
 */
#include "wordbank/ScriptButtonPurchaseItem.h"

#include "interaction/SceneManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "services/ContentManager.h"

VL_COMPONENT(ScriptButtonPurchaseItem)

void ScriptButtonPurchaseItem::Describe(vl::Describer<ScriptButtonPurchaseItem>& d) {
    d.field("character", &ScriptButtonPurchaseItem::character);
    d.field("clipNotEnoughMoney", &ScriptButtonPurchaseItem::clipNotEnoughMoney);
    d.field("painting", &ScriptButtonPurchaseItem::painting);
    d.field("overridePainting", &ScriptButtonPurchaseItem::overridePainting);
    d.message("OnWordClick", &ScriptButtonPurchaseItem::OnWordClick);
}

// An override wins over the word's own text. A word without text gives an empty name, which
// UpdatePainting turns into no texture.
std::string ScriptButtonPurchaseItem::PictureName(const WordData& word, OverridePainting o) {
    switch (o) {
        case OverridePainting::OverrideBoy: return kBoyPicture;
        case OverridePainting::OverrideGirl: return kGirlPicture;
        case OverridePainting::DontOverride: break;
    }
    return word.word.value_or("");
}

void ScriptButtonPurchaseItem::UpdatePainting(WordDataPtr newItem) {
    // Stored before the checks, so a tap acts on the new word even when there is no painting to
    // draw it on.
    item = std::move(newItem);
    if (!painting || !item) return;
    std::string name = PictureName(*item, overridePainting);
    // A missing picture leaves the frame empty rather than showing the last word's.
    painting->material()->SetMainTexture(name.empty() ? nullptr : ContentManager::Shared().Load<vl::Texture>(name));
}

void ScriptButtonPurchaseItem::OnWordClick() {
    KidData* kid = CurrentKidAccess::Kid();
    if (!kid || !kid->state) {
        vl::Log::Warning("ScriptButtonPurchaseItem :: OnWordClick :: no current child");
        // With DontOverride neither branch applies and the gender stays as it was; an ordinary
        // word never changes it.
        return;
    }
    // Chosen even when the child cannot pay: the next save of the account carries it.
    if (overridePainting == OverridePainting::OverrideGirl) kid->gender = "f";
    else if (overridePainting == OverridePainting::OverrideBoy) kid->gender = "m";
    // Any positive balance lets the child through, since no price is compared here: 1 coin opens
    // the purchase, while 0 or less makes the character speak instead.
    if (kid->state->rewardGold <= 0) {
        vl::Log::Info("ScriptButtonPurchaseItem :: OnWordClick :: no coin to pay " + (item && item->word ? *item->word : ""));
        if (character)
            character->SendMessage("StartAnimationTalk", vl::Value(clipNotEnoughMoney), vl::SendMessageOptions::RequireReceiver);
        return;
    }
    // Tested after the coins, so a child without any hears the character even from a painting that
    // holds no word.
    if (!item) return;
    // Set before the scene is loaded, so the word is already on the child's state when the
    // purchase scene starts.
    kid->state->currentPurchase = item;
    SceneManager::Shared().LoadScene("ScenePurchase", TransitionType::NONE);
}
