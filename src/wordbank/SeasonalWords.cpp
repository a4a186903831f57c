/*
 * Offers gift objects in season and turns a tapped one into a word of the child's box. The name of
 * each object is also the key of its word, both when Start decides whether to show it and when
 * GetGift looks the word up. A gift is saved first, then selected and reported, and after a delay
 * the time line takes over from this object.
 */
#include "wordbank/SeasonalWords.h"

#include "interaction/SceneManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIAnchor.h"
#include "server/RequestManager.h"
#include "services/AppSettings.h"
#include "wordbank/WordProgressArrow.h"

VL_COMPONENT(SeasonalWords)

void SeasonalWords::Describe(vl::Describer<SeasonalWords>& d) {
    d.field("easterWords", &SeasonalWords::easterWords);
    d.field("christmasWords", &SeasonalWords::christmasWords);
    d.field("WordTimeLine", &SeasonalWords::WordTimeLine);
    d.message("GetGift", &SeasonalWords::GetGift);
    d.message("OnWordTimeLineBackCLic", &SeasonalWords::OnWordTimeLineBackCLic);
}

void SeasonalWords::Start() {
    KidState* state = CurrentKidAccess::State();
    // At least three bought words are needed. This is also false without a state, which keeps the
    // lambda below from dereferencing a null one.
    bool enough = state && state->GetWordsBoughtCount() > 2;
    auto show = [&](std::vector<vl::Ref<vl::GameObject>>& objects, bool season) {
        for (auto& go : objects)
            if (go) go->SetActive(season && enough && !state->GetWordStatus(go->name()));
    };
    show(christmasWords, AppSettings::IsChristmas());
    show(easterWords, AppSettings::IsEaster());
    // Out of season the time line is left as it is and nothing is subscribed.
    if ((AppSettings::IsChristmas() || AppSettings::IsEaster()) && WordTimeLine) {
        WordTimeLine->SetActive(false);
        if (auto* arrow = WordTimeLine->GetComponent<WordProgressArrow>()) {
            arrow->timeLineBack.Add(this, &SeasonalWords::OnWordTimeLineBackCLic);
            subscribed_ = arrow;
        }
    }
}

void SeasonalWords::OnDestroy() {
    if (auto* arrow = subscribed_.get()) arrow->timeLineBack.Remove(this, &SeasonalWords::OnWordTimeLineBackCLic);
    subscribed_ = nullptr;
}

void SeasonalWords::GetGift(vl::Value gift) {
    vl::GameObject* go = gift.AsGameObject();
    WordProvider* words = WordProvider::Shared();
    KidState* state = CurrentKidAccess::State();
    if (!go || !words || !state) return;
    WordDataPtr found = words->GetWordDataUsingString(go->name());
    // An object named by no word of the database brings nothing.
    if (!found) return;
    WordDataPtr boxed;
    CurrentKidAccess::ChangeAndSave([&] { boxed = state->AddWordInWordBox(found); });
    // Without a box entry nothing is selected, reported or opened.
    if (!boxed) return;
    words->SetWordSelected(boxed);
    RequestManager::Shared().RequestEventPurchase("word", "store", boxed->word, nullptr);
    if (WordTimeLine) StartRoutine(ActivateDelayedTimeLine(kTimeLineDelay), "ActivateDelayedTimeLine");
}

vl::Routine SeasonalWords::ActivateDelayedTimeLine(float p_Delay) {
    co_await vl::Wait(p_Delay);
    if (!WordTimeLine) co_return;
    WordTimeLine->SetActive(true);
    // With its anchors disabled, the arrow is no longer positioned by them.
    if (auto* arrow = WordTimeLine->GetComponent<WordProgressArrow>(); arrow && arrow->BackArrow)
        for (auto* anchor : arrow->BackArrow->GetComponents<vl::UIAnchor>()) anchor->SetEnabled(false);
    // Comes last, because it switches off the object this routine was started on.
    gameObject()->SetActive(false);
}

void SeasonalWords::OnWordTimeLineBackCLic() { SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE); }
