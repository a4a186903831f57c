/*
 * Carries one purchase from the spoken word to the return to the menu. Start launches a routine
 * that takes the word from the child's state into currentWord and has it said, followed by a
 * closing voice line. Validate relies on that word: it records the purchase, then sets off the
 * animation, the fade and the delayed time line. While the lerp clip plays, LateUpdate moves the
 * listed objects towards their end transforms. The time line's back event loads the menu scene.
 */
#include "wordbank/ScriptPurchaseManager.h"

#include "interaction/SceneManager.h"
#include "interaction/ScriptClickableElement.h"
#include "interaction/ScriptDragAndDrop.h"
#include "interaction/ScriptHandleWordData.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "learner/WordText.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "server/RequestManager.h"
#include "server/TovrinAnalytics.h"
#include "services/ContentManager.h"
#include "services/Utils.h"
#include "wordbank/WordProgressArrow.h"

VL_COMPONENT(ScriptPurchaseManager)

void ScriptPurchaseManager::Describe(vl::Describer<ScriptPurchaseManager>& d) {
    d.field("itemWord", &ScriptPurchaseManager::itemWord);
    d.field("BackArrow", &ScriptPurchaseManager::BackArrow);
    d.field("WordTimeLine", &ScriptPurchaseManager::WordTimeLine);
    d.field("BackGround", &ScriptPurchaseManager::BackGround);
    d.field("objectAnimatedEndTransform", &ScriptPurchaseManager::objectAnimatedEndTransform);
    d.field("objectAnimated", &ScriptPurchaseManager::objectAnimated);
    d.field("GoldCoins", &ScriptPurchaseManager::GoldCoins);
    d.field("lerpPosition", &ScriptPurchaseManager::lerpPosition);
    // Validate has no caller inside this class, so the name registered here is how a message
    // reaches it. Changing the string cuts off whatever sends it.
    d.message("Validate", &ScriptPurchaseManager::Validate);
    d.message("OnWordTimeLineBackCLic", &ScriptPurchaseManager::OnWordTimeLineBackCLic);
}

void ScriptPurchaseManager::Start() {
    if (WordTimeLine) {
        // Hidden until ActivateDelayedTimeLine shows it, after a validated purchase.
        WordTimeLine->SetActive(false);
        if (auto* arrow = WordTimeLine->GetComponent<WordProgressArrow>()) {
            arrow->timeLineBack.Add(this, &ScriptPurchaseManager::OnWordTimeLineBackCLic);
            subscribed_ = arrow;
        }
    }
    StartRoutine(Intro(), "Intro");
}

void ScriptPurchaseManager::OnDestroy() {
    // Null when Start found no time line or no arrow on it; there is then nothing to unsubscribe.
    if (auto* arrow = subscribed_.get())
        arrow->timeLineBack.Remove(this, &ScriptPurchaseManager::OnWordTimeLineBackCLic);
    subscribed_ = nullptr;
}

vl::Routine ScriptPurchaseManager::Intro() {
    KidState* state = CurrentKidAccess::State();
    // Taken before the first wait, because Validate refuses to act while currentWord is null.
    currentWord = state ? state->currentPurchase : nullptr;
    if (!currentWord) {
        vl::Log::Warning("ScriptPurchaseManager :: Start :: no word being bought");
        co_return;
    }
    vl::Ref<vl::GameObject> label = itemWord;
    if (auto* holder = label ? label->GetComponent<ScriptHandleWordData>() : nullptr) {
        holder->SetWordData(currentWord, true);
        // Waits for the holder's reading routine to end, so that the voice line started below does
        // not talk over the word.
        co_await holder->StartRoutine(holder->ReadTextWithId(999), "ReadTextWithId");
    }
    // The label said the word itself: its clip is let finish.
    if (auto* own = label ? label->GetComponent<vl::AudioSource>() : nullptr; own && own->clip)
        co_await vl::Wait(own->clip->length());
    auto* voice = GetComponent<vl::AudioSource>();
    if (!voice) voice = gameObject()->AddComponent<vl::AudioSource>();
    voice->clip = ContentManager::Shared().Load<vl::AudioClip>("shop_conclusion");
    StartRoutine(Utils::PlayAudioClip(vl::Ref<vl::AudioSource>(voice), 1.f), "PlayAudioClip");
}

void ScriptPurchaseManager::Validate() {
    KidData* kid = CurrentKidAccess::Kid();
    // A repeated call returns silently, while a missing child or word is also logged. The flag is
    // set before anything else changes, so one visit spends one coin at most.
    if (validated_ || !currentWord || !kid || !kid->state) {
        if (!validated_) vl::Log::Warning("ScriptPurchaseManager :: Validate :: no child or no word, nothing bought");
        return;
    }
    validated_ = true;
    KidState& state = *kid->state;
    WordDataPtr boxed;
    // The box entry, the first-name flag and the coin change inside one save. The lambda captures
    // locals by reference and boxed is read further down, so it has to have run by the time
    // ChangeAndSave returns.
    CurrentKidAccess::ChangeAndSave([&] {
        // Compared trimmed on both sides, as the store offered it.
        if (currentWord->word && WordText::Trim(*currentWord->word) == WordText::Trim(kid->firstname.value_or("")))
            state.HasBoughtFirstName = true;
        boxed = state.AddWordInWordBox(currentWord);
        // The count stops at zero: 3 coins become 2, and 0 stays 0 instead of turning to -1.
        state.rewardGold = std::max(0, state.rewardGold - 1);
    });

    if (GoldCoins) {
        for (auto* drag : GoldCoins->GetComponentsInChildren<ScriptDragAndDrop>(true)) drag->draggable = false;
        for (auto* tap : GoldCoins->GetComponentsInChildren<ScriptClickableElement>(true)) tap->isClickable = false;
    }
    objectAnimatedStartTransform.clear();
    // A missing object still adds a null entry, which keeps the indexes in step with
    // objectAnimated for LateUpdate.
    for (auto& go : objectAnimated) objectAnimatedStartTransform.push_back(go ? go->transform() : nullptr);
    if (auto* clips = GetComponent<vl::Animation>()) clips->Play();

    // The time line and the exercises it opens work on the child's own box entry,
    // never on the store's record: their progress must reach the save file.
    if (WordProvider* words = WordProvider::Shared()) words->SetWordSelected(boxed ? boxed : currentWord);
    if (BackGround) vl::Tween::FadeTo(BackGround.get(), 0.f, kBackgroundFade);
    if (BackArrow) BackArrow->SetActive(false);
    // The time line appears after 0.55 s, while the 0.6 s background fade is in its last 0.05 s.
    if (WordTimeLine) StartRoutine(ActivateDelayedTimeLine(kTimeLineDelay), "ActivateDelayedTimeLine");
    if (WordProvider* words = WordProvider::Shared(); words && words->GetWordsStore().empty()) state.HasPlayedEndGame = false;
    RequestManager::Shared().RequestEventPurchase("word", "store", currentWord->word, nullptr);
    TovrinAnalytics::Shared().SendMetric(15, 1);
}

// This class never assigns lerpPosition beyond its initial 0; it only reads it here, and only
// while kLerpClip is playing.
void ScriptPurchaseManager::LateUpdate() {
    auto* clips = GetComponent<vl::Animation>();
    if (!clips || !clips->IsPlaying(kLerpClip)) return;
    // The three lists are walked in parallel up to the shortest: with 3 objects and 2 end
    // transforms, the third object is not moved.
    size_t n = std::min({objectAnimated.size(), objectAnimatedEndTransform.size(), objectAnimatedStartTransform.size()});
    for (size_t i = 0; i < n; ++i) {
        vl::Transform* from = objectAnimatedStartTransform[i].get();
        vl::Transform* to = objectAnimatedEndTransform[i].get();
        if (!objectAnimated[i] || !from || !to) continue;
        vl::Transform* t = objectAnimated[i]->transform();
        t->SetPosition(vl::Vector3::Lerp(from->position(), to->position(), lerpPosition));
        t->SetLocalScale(vl::Vector3::Lerp(from->localScale(), to->localScale(), lerpPosition));
    }
}

vl::Routine ScriptPurchaseManager::ActivateDelayedTimeLine(float p_Delay) {
    co_await vl::Wait(p_Delay);
    // Tested again after the wait, since the object may have gone in the meantime.
    if (WordTimeLine) WordTimeLine->SetActive(true);
}

void ScriptPurchaseManager::OnWordTimeLineBackCLic() { SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE); }
