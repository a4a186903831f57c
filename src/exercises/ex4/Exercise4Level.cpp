/*
 * Gives the exercise's levels their "syllab" talk event and the helpers that compare, show and
 * read words. The chosen sound is the first entry of the manager's selection, which both PlayEvent
 * and ChosenSound read.
 */
#include "exercises/ex4/Exercise4Level.h"

#include <algorithm>

#include "exercises/framework/GlassLevel.h"
#include "learner/WordText.h"
#include "services/VelloramUtils.h"

void Exercise4Level::Describe(vl::Describer<Exercise4Level>& d) {
    d.base<HostedLevel<Exercise4Manager>>();
}

void Exercise4Level::PlayEvent(std::shared_ptr<ActionData> p_ActionEvent) {
    if (!p_ActionEvent) return;
    // With no manager or no chosen sound, a "syllab" event falls through and is finished at once
    // like the others.
    if (p_ActionEvent->valueField() == "syllab" && gameManager && !gameManager->selection.empty()) {
        StartRoutine(WaitPlaySound(p_ActionEvent, gameManager->selection[0]));
        return;
    }
    p_ActionEvent->isFinished = true;
}

std::string Exercise4Level::ChosenSound(const char* caller) const {
    if (gameManager && !gameManager->selection.empty()) return gameManager->selection[0];
    vl::Log::Error(std::string(caller) + " :: no sound chosen");
    return {};
}

namespace exercise4 {
bool ListsSound(const WordData& word, const std::string& sound) {
    return word.sounds && std::find(word.sounds->begin(), word.sounds->end(), sound) != word.sounds->end();
}

// The empty sound is refused first because find("") matches at position 0, so any word would pass.
// Both sides are lowered, so "OU" is found in "Loup".
bool ShowsSound(const WordData& word, const std::string& sound) {
    return !sound.empty() && WordText::Lower(word.Text()).find(WordText::Lower(sound)) != std::string::npos;
}

void ShowWithGreenSound(vl::GameObject* sticker, const std::string& sound, bool firstOnly, const std::string& readClip) {
    GlassLevelTools::ShowPainted(sticker, readClip, [&](const std::string& text) {
        return VelloramUtils::HighlightSubText(text, sound, firstOnly);
    });
}
}  // namespace exercise4
