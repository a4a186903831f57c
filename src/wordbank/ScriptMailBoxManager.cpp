/*
 * Delivers the first waiting letter when the scene starts and opens the time line on it. Start
 * moves the word from the letter box to the word box, reports it, selects it in the WordProvider
 * and only then shows the time line. If the letter box is empty, the first word of the word box
 * takes its place. OnDestroy undoes the subscription that Start made on the time line's arrow.
 */
#include "wordbank/ScriptMailBoxManager.h"

#include "interaction/SceneManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "server/RequestManager.h"
#include "wordbank/WordProgressArrow.h"

VL_COMPONENT(ScriptMailBoxManager)

void ScriptMailBoxManager::Describe(vl::Describer<ScriptMailBoxManager>& d) {
    d.field("BackArrow", &ScriptMailBoxManager::BackArrow);
    d.field("WordTimeLine", &ScriptMailBoxManager::WordTimeLine);
    d.message("OnTimeLineBack", &ScriptMailBoxManager::OnTimeLineBack);
}

void ScriptMailBoxManager::Start() {
    // Hidden before the first return, so it stays out of sight when there is no child or no word.
    if (WordTimeLine) WordTimeLine->SetActive(false);
    KidState* state = CurrentKidAccess::State();
    if (!state) {
        vl::Log::Warning("ScriptMailBoxManager :: Start :: no current child");
        return;
    }
    WordProvider::PrintListContent(state->LetterBox());
    bool delivered = false;
    if (!state->LetterBox().empty()) {
        // A handle of its own, taken before the entry is erased, so the word can still be passed
        // on afterwards.
        WordDataPtr sent = state->LetterBox().front();
        // Both moves belong to one change: saved separately, a stop between them could leave the
        // word in neither box.
        CurrentKidAccess::ChangeAndSave([&] {
            state->LetterBox().erase(state->LetterBox().begin());
            // The time line and its coin work on the box entry, never on the letter's record.
            word = state->AddWordInWordBox(sent);
        });
        WordProvider::PrintListContent(state->LetterBox());
        // If the word box gives back no entry, no gift is reported and the branch without a word
        // follows.
        delivered = word != nullptr;
    } else {
        vl::Log::Error("No word in mailbox, this should not happen. Use default word");
        word = state->WordBox().empty() ? nullptr : state->WordBox().front();
    }
    // Nobody sent the box's first word: it is shown, never reported as a gift.
    if (delivered) RequestManager::Shared().RequestEventPurchase("word", "gift", word->word, nullptr);
    if (!word) {
        // No word at all: the child keeps the way back.
        if (BackArrow) BackArrow->SetActive(true);
        return;
    }
    if (BackArrow) BackArrow->SetActive(false);
    // The selection and the subscription come before the time line is activated, so both are in
    // place when it appears.
    if (WordProvider* words = WordProvider::Shared()) words->SetWordSelected(word);
    if (WordTimeLine) {
        if (auto* arrow = WordTimeLine->GetComponent<WordProgressArrow>()) {
            arrow->timeLineBack.Add(this, &ScriptMailBoxManager::OnTimeLineBack);
            // Kept so that OnDestroy removes the handler from the very arrow it was added to.
            subscribed_ = arrow;
        }
        WordTimeLine->SetActive(true);
    }
}

void ScriptMailBoxManager::OnDestroy() {
    // Without this the arrow could still call an object that is gone. When Start returned early,
    // nothing was subscribed and there is nothing to remove.
    if (auto* arrow = subscribed_.get()) arrow->timeLineBack.Remove(this, &ScriptMailBoxManager::OnTimeLineBack);
    subscribed_ = nullptr;
}

void ScriptMailBoxManager::OnTimeLineBack() { SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE); }
