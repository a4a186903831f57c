#pragma once
// What the levels played with word stickers share, the magnifying-glass
// levels of exercises 2 and 4 above all: dealing the level's words onto its
// stickers, and the glass level's end, where the found word stays alone,
// glides to its place and is read.
#include <functional>
#include <string>
#include <vector>

#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptDropZone.h"
#include "interaction/ScriptHandleWordData.h"
#include "learner/WordData.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

class GlassLevelTools {
public:
    // Sticker i shows word i and is handed to `each`; a sticker without a word
    // is hidden (a set shorter than the stickers is logged under `who`).
    template <class S>
    static void DealWords(const std::vector<vl::Ref<S>>& stickers, const WordDataList& words, const std::string& who,
                          const std::function<void(S*, const WordDataPtr&)>& each) {
        if (words.size() < stickers.size())
            vl::Log::Error(who + " :: InitializeLevel :: " + std::to_string(words.size()) + " words for " +
                           std::to_string(stickers.size()) + " stickers");
        for (size_t i = 0; i < stickers.size(); ++i) {
            S* sticker = stickers[i].get();
            if (!sticker) continue;
            if (i >= words.size()) {
                sticker->gameObject()->SetActive(false);
                continue;
            }
            if (each) each(sticker, words[i]);
            if (auto* holder = sticker->template GetComponentInChildren<ScriptHandleWordData>(true)) holder->SetWordData(words[i], true);
        }
    }

    // The glass level's end: after 0.1 s the last sticker that `holds` is the
    // winner; the others shrink away in 0.5 s and the glass in 0.25 s; the
    // winner glides to `endZone` in `speed` s, is shown by `showFound` and
    // read aloud. No winner logs `noWinner` and ends there.
    static vl::Routine ShowWinner(std::vector<vl::Ref<ScriptDropZone>> stickers, vl::Ref<ScriptDragAndDrop> glass,
                                  vl::Ref<vl::GameObject> endZone, float speed,
                                  std::function<bool(const ScriptDropZone*)> holds,
                                  std::function<void(vl::GameObject*)> showFound, vl::Ref<ScriptDropZone>* winner,
                                  std::string noWinner);
};
