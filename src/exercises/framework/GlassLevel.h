#pragma once
// What the levels played with word stickers share, the magnifying-glass
// levels of exercises 2 and 4 above all: dealing the level's words onto its
// stickers, and the glass level's end, where the found word stays alone,
// glides to its place and is read.
#include <functional>
#include <string>
#include <vector>

#include "exercises/framework/Shredder.h"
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

    // The sticker's read clip played, and its word shown as `paint` makes
    // the word's text (a part of it in green, say).
    static void ShowPainted(vl::GameObject* sticker, const std::string& readClip,
                            const std::function<std::string(const std::string&)>& paint);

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

// The magnifying-glass level on its exercise's level B: four word stickers
// and the glass the child drags onto one of them. A wrong word sends the
// glass home and counts as a try; the won level plays its end.
template <class B>
class GlassLevel : public B {
public:
    static void Describe(vl::Describer<GlassLevel<B>>& d) {
        d.template base<B>();
        d.field("stickers", &GlassLevel<B>::stickers);
        d.field("magGlass", &GlassLevel<B>::magGlass);
        d.field("ReadAnimName", &GlassLevel<B>::ReadAnimName);
        d.field("endZone", &GlassLevel<B>::endZone);
        d.field("endStickersSpeed", &GlassLevel<B>::endStickersSpeed);
        d.field("glassId", &GlassLevel<B>::glassId);
    }

    std::vector<vl::Ref<ScriptDropZone>> stickers;
    vl::Ref<ScriptDragAndDrop> magGlass;
    std::string ReadAnimName;
    vl::Ref<vl::GameObject> endZone;
    float endStickersSpeed = 3.f;
    int glassId = 1;
    vl::Ref<ScriptDropZone> winner;

    void WrongDrop(vl::GameObject* go) {
        if (!MagGlass::SendBackFrom(go)) return;
        B::WrongAnswer();
    }
    bool CheckLevelCompletion() override {
        if (this->Won()) return true;
        if (!B::CheckLevelCompletion()) return false;
        this->StartRoutine(ShowEndStickers([this] { this->Complete(); }), "ShowEndStickers");
        return true;
    }
    virtual vl::Routine ShowEndStickers(std::function<void()> callback) = 0;

protected:
    // The word on a sticker in play, once the exercise has its choice.
    const WordData* WordOn(const ScriptDropZone* sticker) const {
        if (!sticker || !sticker->gameObject()->activeSelf() || !this->gameManager || this->gameManager->selection.empty())
            return nullptr;
        auto* holder = sticker->template GetComponentInChildren<ScriptHandleWordData>(true);
        return holder ? holder->wordData.get() : nullptr;
    }
    // `words` on the stickers (logged under `who`), which take the glass.
    void DealWords(const WordDataList& words, const std::string& who) {
        GlassLevelTools::DealWords<ScriptDropZone>(stickers, words, who,
                                                   [this](ScriptDropZone* sticker, const WordDataPtr&) { sticker->tagDragAndDrop = glassId; });
        if (magGlass) magGlass->tagDragAndDrop = glassId;
    }
    void SwitchInteraction(bool enabled) override {
        for (auto& sticker : stickers)
            if (sticker && sticker->gameObject()->activeSelf()) this->DisableCollider(sticker->gameObject(), enabled);
        if (magGlass) this->DisableCollider(magGlass->gameObject(), enabled);
    }
};
