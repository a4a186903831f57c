/*
 * Puts a picture for the word being bought on its own object's material at start, or only warns
 * when the child, the purchase or the renderer is missing.
 */
#include "wordbank/WordImagePurchase.h"

#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "services/ContentManager.h"
#include "wordbank/ScriptButtonPurchaseItem.h"

VL_COMPONENT(WordImagePurchase)

void WordImagePurchase::Describe(vl::Describer<WordImagePurchase>&) {}

void WordImagePurchase::Start() {
    KidData* kid = CurrentKidAccess::Kid();
    auto* renderer = GetComponent<vl::Renderer>();
    if (!kid || !kid->state || !kid->state->currentPurchase || !renderer) {
        vl::Log::Warning("WordImagePurchase :: Start :: no word being bought, no picture");
        return;
    }
    const WordData& word = *kid->state->currentPurchase;
    std::string name = word.word.value_or("");
    std::string firstName = WordText::Trim(kid->firstname.value_or(""));
    // Both sides are trimmed, so stray spaces don't hide a match. A gender other than "m", a
    // missing one included, gives the girl picture.
    if (!name.empty() && WordText::Trim(name) == firstName)
        name = kid->gender.value_or("") == "m" ? ScriptButtonPurchaseItem::kBoyPicture : ScriptButtonPurchaseItem::kGirlPicture;
    // An empty name clears the texture instead of asking for a picture without a name.
    renderer->material()->SetMainTexture(name.empty() ? nullptr : ContentManager::Shared().Load<vl::Texture>(name));
}
