/*
 * Decides on each showing whether the current child has played this cell's letter or sound, and
 * sets the text and brightness to match. The list of finished elements is copied under the account
 * lock and searched afterwards.
 */
#include "parents/DashboardLetterProgressionItem.h"

#include <algorithm>

#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "learner/WordText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

using namespace vl;

VL_COMPONENT(DashboardLetterProgressionItem)

void DashboardLetterProgressionItem::Describe(Describer<DashboardLetterProgressionItem>& d) {
    d.field("exercise", &DashboardLetterProgressionItem::exercise);
    d.field("subject", &DashboardLetterProgressionItem::subject);
    d.field("showBigAndSmallLetters", &DashboardLetterProgressionItem::showBigAndSmallLetters);
    d.field("toUpper", &DashboardLetterProgressionItem::toUpper);
}

std::string DashboardLetterProgressionItem::DisplayText(const std::string& s, bool showBigAndSmallLetters) {
    // Only a single character changes: "a" becomes "Aa" with the flag and "A" becomes "a" without
    // it, while "ch" is returned as it is.
    if (WordText::Length(s) != 1) return s;
    return showBigAndSmallLetters ? WordText::Upper(s) + WordText::Lower(s) : WordText::Lower(s);
}

void DashboardLetterProgressionItem::OnEnable() {
    std::vector<std::string> done;
    {
        std::lock_guard<std::recursive_mutex> lock(AccountManager::Mutex());
        KidDataPtr kid = AccountManager::Shared().CurrentKid();
        // Without a current child the cell keeps its former look and played state.
        if (!kid) return;
        done = kid->GetElementsDone(exercise);
    }
    // The search below compares exactly, so the subject must first take the case in which the save
    // writes this game's elements; toUpper chooses it.
    subject = toUpper ? WordText::Upper(subject) : WordText::Lower(subject);
    for (const std::string& e : done) Log::Info("DashboardLetterProgressionItem :: played " + e);
    played_ = std::find(done.begin(), done.end(), subject) != done.end();

    // On a first showing the text below may not be marked active yet.
    auto* text = gameObject()->GetComponentInChildren<TextMesh>(true);
    if (text) {
        text->text = DisplayText(subject, showBigAndSmallLetters);
        text->color = Color(1, 1, 1, played_ ? 1.f : 0.5f);
    }
    // The cell's own background fades further than its text, to 0.3 against 0.5, so an unplayed
    // letter stays readable.
    if (auto* cell = gameObject()->GetComponent<Renderer>())
        cell->material()->SetColor(Color(1, 1, 1, played_ ? 1.f : 0.3f));
}
