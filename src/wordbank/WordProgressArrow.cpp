#include "wordbank/WordProgressArrow.h"

#include <algorithm>

#include "interaction/ScriptHandleWordData.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "learner/WordRestriction.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "server/RequestManager.h"
#include "services/Utilities.h"

VL_COMPONENT(WordProgressArrow)

void WordProgressArrow::Describe(vl::Describer<WordProgressArrow>& d) {
    d.field("Arrow", &WordProgressArrow::Arrow);
    d.field("PlayButton", &WordProgressArrow::PlayButton);
    d.field("ReplayButton", &WordProgressArrow::ReplayButton);
    d.field("ReplayButtonDisappearAnim", &WordProgressArrow::ReplayButtonDisappearAnim);
    d.field("BackArrow", &WordProgressArrow::BackArrow);
    d.field("Sticker", &WordProgressArrow::Sticker);
    d.field("ExercisesObjects", &WordProgressArrow::ExercisesObjects);
    d.field("Coin", &WordProgressArrow::Coin);
    d.field("ChainRequestOnShow", &WordProgressArrow::ChainRequestOnShow);
    d.field("playSoundOnShow", &WordProgressArrow::playSoundOnShow);
    d.field("ArrowSize", &WordProgressArrow::ArrowSize);
    d.field("AppearanceDelay", &WordProgressArrow::AppearanceDelay);
    d.field("ElementsXOffset", &WordProgressArrow::ElementsXOffset);
    d.field("ElementsXOffsetFromCenter", &WordProgressArrow::ElementsXOffsetFromCenter);
    d.field("DEBUG", &WordProgressArrow::DEBUG);
    d.message("TimeLineBack", &WordProgressArrow::TimeLineBack);
}

namespace {
void SetActive(const vl::Ref<vl::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
void SetChild(vl::GameObject* node, const char* child, bool active) {
    if (vl::GameObject* c = Utilities::GetChildByName(node, child)) c->SetActive(active);
}
bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void WordProgressArrow::OnEnable() { Show(); }

void WordProgressArrow::Show() {
    ActivateBackArrow = ActivateCoin = ActivateReplayButton = LaunchRewardGold = false;
    SetActive(ReplayButton, false);
    SetActive(Coin, true);
    SetActive(PlayButton, false);
    Exercises.clear();
    for (size_t i = 0; i < ExercisesObjects.size() && i < WordRestriction::EXERCISES.size(); ++i)
        Exercises[WordRestriction::EXERCISES[i]] = ExercisesObjects[i];
    for (auto& node : ExercisesObjects) SetActive(node, false);
    // Until the coin reward leads on, the back arrow is the only way out: it stays.
    SetActive(BackArrow, true);
    WordProvider* words = WordProvider::Shared();
    SelectedWord = words ? words->wordSelected() : nullptr;
    if (!SelectedWord) {
        vl::Log::Error("WordProgressArrow :: null SelectedWord");
        return;
    }
    const WordRestriction& rules = *WordRestriction::Shared();
    ExerciseToDisplay = rules.GetDisplayedExercises(SelectedWord.get());
    ExerciseFinished = rules.GetFinishedExercises(ExerciseToDisplay, SelectedWord.get());
    ExerciseToDo = rules.GetToDoExercises(ExerciseToDisplay, SelectedWord.get());

    if (SelectedWord->isFinished() && SelectedWord->isFinishedCoinAlreadyClaimed) {
        if (DEBUG) vl::Log::Info("WordProgressArrow :: Coin already claimed, show Replay button");
        ActivateBackArrow = true;
        ActivateReplayButton = true;
    } else if (SelectedWord->isFinished()) {
        if (KidState* state = CurrentKidAccess::State()) state->CompleteWordTimeLine(SelectedWord);
        else vl::Log::Warning("WordProgressArrow :: no current child to pay the coin to");
        ActivateCoin = true;
        LaunchRewardGold = true;
    } else {
        ActivateCoin = true;
        ActivateBackArrow = true;
    }

    SetActive(Coin, ActivateCoin);
    StartRoutine(ShowStickerSoon(), "ShowStickerSoon");
    ShowNodes();
    PlaceNodes();
    StartRoutine(CheckNodesLater(), "CheckNodesLater");

    if (ChainRequestOnShow) {
        // Saved first: the batch carries the child as the device now keeps it.
        CurrentKidAccess::ChangeAndSave([] {});
        RequestManager::Shared().RequestChain(RequestComplete, RequestChainType::ChainOnly);
    }
}

void WordProgressArrow::RequestComplete(const ResponseRequest& response) {
    if (response.GetTypeTask() != TypeTask::TASK_CHAIN) return;
    if (response.Error() && !response.Error()->empty())
        vl::Log::Warning("WordProgressArrow :: SendRequestFetch error " + *response.Error());
}

void WordProgressArrow::ShowNodes() {
    if (Exercises.empty()) {
        vl::Log::Error("WordProgressArrow :: null or empty Exercises List");
        return;
    }
    for (const auto& [id, node] : Exercises) {
        if (!node || !Contains(ExerciseToDisplay, id)) continue;
        node->SetActive(true);
        bool done = Contains(ExerciseFinished, id);
        bool first = !ExerciseToDo.empty() && ExerciseToDo.front() == id;
        // A sleeping node until its turn comes; the checks come in one by one.
        SetChild(node.get(), "Shadow", !done && !first);
        SetChild(node.get(), "Check", false);
        if (auto* collider = node->GetComponent<vl::Collider>()) collider->SetEnabled(first);
        if (first && PlayButton) {
            PlayButton->SetActive(true);
            PlayButton->transform()->SetParent(node->transform(), true);
            vl::Vector3 p = node->transform()->position();
            PlayButton->transform()->SetPosition(vl::Vector3(p.x, p.y - 1.1f, p.z - 0.01f));
        }
    }
    size_t n = ExerciseToDisplay.size();
    if (Arrow && n > 0 && n <= ArrowSize.size()) Arrow->transform()->SetLocalScale(vl::Vector3(ArrowSize[n - 1], 1, 1));
}

void WordProgressArrow::PlaceNodes() {
    size_t n = ExerciseToDisplay.size();
    float xmax = ElementsXOffsetFromCenter;
    for (size_t k = 0; k < n; ++k) {
        auto it = Exercises.find(ExerciseToDisplay[k]);
        if (it == Exercises.end() || !it->second) continue;
        vl::Transform* t = it->second->transform();
        vl::Vector3 p = t->localPosition();
        float x = ElementsXOffsetFromCenter + ElementsXOffset * (static_cast<float>(k) - static_cast<float>(n - 1) / 2.f);
        t->SetLocalPosition(vl::Vector3(x, p.y, p.z));
        xmax = x;
    }
    auto place = [&](const vl::Ref<vl::GameObject>& go, float factor) {
        if (!go) return;
        vl::Vector3 p = go->transform()->localPosition();
        go->transform()->SetLocalPosition(vl::Vector3(xmax + factor * ElementsXOffset, p.y, p.z));
    };
    place(Coin, 1.75f);
    place(ReplayButton, 1.8f);
}

vl::Routine WordProgressArrow::CheckNodesLater() {
    for (const std::string& id : WordRestriction::EXERCISES) {
        if (!Contains(ExerciseFinished, id)) continue;
        co_await vl::Wait(AppearanceDelay);
        auto it = Exercises.find(id);
        if (it != Exercises.end() && it->second) SetChild(it->second.get(), "Check", true);
    }
    if (LaunchRewardGold) vl::Log::Warning("WordProgressArrow : Unafected RewardGold Prefab");
    if (ActivateReplayButton && ReplayButton) {
        co_await vl::Wait(AppearanceDelay);
        ReplayButton->SetActive(true);
    }
}

vl::Routine WordProgressArrow::ShowStickerSoon() {
    // The sticker's text and voice need it active, which it is once the whole
    // time line has become active, after this showing.
    co_await vl::NextFrame();
    if (!Sticker || !SelectedWord) co_return;
    auto* holder = Sticker->GetComponent<ScriptHandleWordData>();
    if (!holder) co_return;
    holder->SetWordData(SelectedWord, true);
    if (playSoundOnShow && Sticker->activeInHierarchy()) holder->StartRoutine(holder->ReadText(), "ReadText");
}

void WordProgressArrow::TimeLineBack() {
    if (DEBUG) vl::Log::Info("WordProgressArrow :: Clic on TimeLineBack");
    if (timeLineBack.empty()) {
        vl::Log::Warning("WordProgressArrow :: noone registered on timeLineBack delegate");
        return;
    }
    timeLineBack();
}
