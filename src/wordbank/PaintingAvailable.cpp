/*
 * Distributes the store's offer over the wall once, at Start: slot i receives word i of the list.
 * For each slot the override is chosen first and UpdatePainting is called after it, because that
 * call picks the picture from the override. Without a current child every slot is hidden.
 */
#include "wordbank/PaintingAvailable.h"

#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/NameProvider.h"
#include "learner/WordProvider.h"
#include "learner/WordText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "wordbank/ScriptButtonPurchaseItem.h"

VL_COMPONENT(PaintingAvailable)

void PaintingAvailable::Describe(vl::Describer<PaintingAvailable>& d) {
    d.field("wordPainting", &PaintingAvailable::wordPainting);
}

// A known boy or girl gets the same picture in any slot. Otherwise the slot decides: a name
// without data gives the girl in slot 0 and the boy in slot 1 or 3.
OverridePainting PaintingAvailable::FirstNamePainting(const Gender* known, size_t slot) {
    if (known && *known == Gender::MALE) return OverridePainting::OverrideBoy;
    if (known && *known == Gender::FEMELLE) return OverridePainting::OverrideGirl;
    // Unknown or both: girl first, boy in every other slot, and the child chooses.
    return slot == 0 ? OverridePainting::OverrideGirl : OverridePainting::OverrideBoy;
}

void PaintingAvailable::Start() {
    KidData* kid = CurrentKidAccess::Kid();
    if (!kid || !kid->state) {
        vl::Log::Warning("PaintingAvailable :: Start :: no current child, the wall stays empty");
        for (auto& slot : wordPainting)
            if (slot) slot->SetActive(false);
        return;
    }
    // The offer comes trimmed, and so is the name it is compared with: a stored " Léa " is still Léa.
    std::string firstName = WordText::Trim(kid->firstname.value_or(""));
    // Marked before the store's words are requested, so the offer is drawn up with the flag
    // already set.
    if (firstName == kNoName) kid->state->HasBoughtFirstName = true;
    WordProvider* words = WordProvider::Shared();
    WordDataList offer = words ? words->GetWordsStore() : WordDataList{};
    const NameProvider* names = NameProvider::Shared();
    for (size_t i = 0; i < wordPainting.size(); ++i) {
        vl::GameObject* slot = wordPainting[i].get();
        if (!slot) continue;
        // With 3 words and 5 slots, slots 0 to 2 are filled and 3 and 4 hidden. A null word hides
        // its own slot and does not move the later words up.
        if (i >= offer.size() || !offer[i]) {
            slot->SetActive(false);
            continue;
        }
        auto* button = slot->GetComponent<ScriptButtonPurchaseItem>();
        if (!button) continue;
        const WordDataPtr& word = offer[i];
        // The override is a scene field as well, so it is reset here; a value loaded with the
        // scene would otherwise put a child's picture on an ordinary word.
        button->overridePainting = OverridePainting::DontOverride;
        if (word->word && WordText::Trim(*word->word) == firstName && firstName != kNoName) {
            // A name the bank lacks is passed on as null, and a name known for both genders as
            // BOTH; both cases fall to the slot rule.
            const NameData* known = names ? names->GetNameData(firstName) : nullptr;
            Gender gender = known ? known->GetGender() : Gender::BOTH;
            button->overridePainting = FirstNamePainting(known ? &gender : nullptr, i);
        }
        button->UpdatePainting(word);
    }
}
