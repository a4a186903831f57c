/*
 * Shows a word's exercises as a row of nodes and times their changes. Each activation runs Show,
 * which splits the exercises into displayed, finished and to-do lists and sets the flags for coin,
 * reward, back arrow and replay; ShowNodes, PlaceNodes and DelayedChanges then read them, so they
 * must come after. OnReplayClick restarts the word, recomputes the lists and walks the row
 * backwards. Delayed steps run through After as routines, and replies to the request chains reach
 * a static callback that needs no live object.
 */
#include "wordbank/WordProgressArrow.h"

#include <algorithm>

#include "interaction/SceneManager.h"
#include "interaction/ScriptHandleWordData.h"
#include "learner/AccountManager.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "learner/WordProvider.h"
#include "learner/WordRestriction.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Analytics.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneLoader.h"
#include "server/RequestManager.h"
#include "server/TovrinAnalytics.h"
#include "wordbank/WordProgressExercise.h"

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
    d.field("RewardGoldPrefab", &WordProgressArrow::RewardGoldPrefab);
    d.field("ChainRequestOnShow", &WordProgressArrow::ChainRequestOnShow);
    d.field("playSoundOnShow", &WordProgressArrow::playSoundOnShow);
    d.field("ArrowSize", &WordProgressArrow::ArrowSize);
    d.field("AppearanceDelay", &WordProgressArrow::AppearanceDelay);
    d.field("ElementsXOffset", &WordProgressArrow::ElementsXOffset);
    d.field("ElementsXOffsetFromCenter", &WordProgressArrow::ElementsXOffsetFromCenter);
    d.field("DEBUG", &WordProgressArrow::DEBUG);
    d.message("TimeLineBack", &WordProgressArrow::TimeLineBack);
    d.message("OnExerciseClick", &WordProgressArrow::OnExerciseClick);
    d.message("OnReplayClick", &WordProgressArrow::OnReplayClick);
}

namespace {
void SetActive(const vl::Ref<vl::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
// The collider of a node or button, on the object or in its children.
vl::Collider* ColliderOf(vl::GameObject* go) {
    if (!go) return nullptr;
    if (auto* c = go->GetComponent<vl::Collider>()) return c;
    return go->GetComponentInChildren<vl::Collider>(true);
}
}  // namespace

void WordProgressArrow::OnEnable() { Show(); }

// Show sets this dimension to "true" and it goes back here, on destruction, so deactivating the
// object alone leaves it "true".
void WordProgressArrow::OnDestroy() { TovrinAnalytics::Shared().analyticsDimensions[5] = "false"; }

// Gives null for an unknown id, an empty slot or an object without the component, so callers test
// the result. Using find also keeps a lookup from adding an empty entry to the map.
WordProgressExercise* WordProgressArrow::Node(const std::string& exerciseId) {
    auto it = Exercises.find(exerciseId);
    if (it == Exercises.end() || !it->second) return nullptr;
    return it->second->GetComponent<WordProgressExercise>();
}

void WordProgressArrow::SetNodeCollider(const std::string& exerciseId, bool enabled) {
    auto it = Exercises.find(exerciseId);
    if (it == Exercises.end() || !it->second) return;
    if (vl::Collider* c = ColliderOf(it->second.get())) c->SetEnabled(enabled);
}

void WordProgressArrow::Show() {
    TovrinAnalytics::Shared().analyticsDimensions[5] = "true";
    // The same object is shown again for other words, so the last showing's flags are cleared
    // before the branches below set theirs. A LaunchRewardGold left true would bring up a reward
    // for an unfinished word.
    ActivateBackArrow = ActivateCoin = ActivateReplayButton = LaunchRewardGold = false;
    SetActive(ReplayButton, false);
    SetActive(Coin, true);
    SetActive(PlayButton, false);
    Exercises.clear();
    // Nodes and ids are paired by position, so the scene must list its objects in the order of
    // EXERCISES. The shorter list ends the loop: with four objects and six ids, the last two ids
    // have no node and later lookups skip them.
    for (size_t i = 0; i < ExercisesObjects.size() && i < WordRestriction::EXERCISES.size(); ++i) {
        Exercises[WordRestriction::EXERCISES[i]] = ExercisesObjects[i];
        // Init drops changes still queued in the node, so it has to run before ShowNodes and
        // DelayedChanges ask for new ones.
        if (ExercisesObjects[i])
            if (auto* node = ExercisesObjects[i]->GetComponent<WordProgressExercise>()) node->Init();
    }
    for (auto& node : ExercisesObjects) SetActive(node, false);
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

    KidState* state = CurrentKidAccess::State();
    // A finished word whose coin is claimed offers replay and the way back, with no coin in the
    // row.
    if (SelectedWord->isFinished() && SelectedWord->isFinishedCoinAlreadyClaimed) {
        if (DEBUG) vl::Log::Info("WordProgressArrow :: Coin already claimed, show Replay button");
        ActivateBackArrow = true;
        ActivateReplayButton = true;
    } else if (SelectedWord->isFinished() && state) {
        // In the paying case neither the back arrow nor the replay button is switched on; the coin
        // shows and DelayedChanges brings up the reward.
        state->CompleteWordTimeLine(SelectedWord);
        ActivateCoin = true;
        LaunchRewardGold = true;
    } else {
        // Nobody to pay: the word is shown as one still to earn, and the way back stays.
        if (SelectedWord->isFinished()) vl::Log::Warning("WordProgressArrow :: no current child, no coin paid");
        ActivateCoin = true;
        ActivateBackArrow = true;
    }

    SetActive(Coin, ActivateCoin);
    StartRoutine(ShowStickerSoon(), "ShowStickerSoon");
    SetActive(BackArrow, ActivateBackArrow);
    // ShowNodes hangs the play button under a node before PlaceNodes moves that node, so the
    // button travels along with it.
    ShowNodes();
    PlaceNodes();
    DelayedChanges();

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
    for (auto& node : ExercisesObjects) SetActive(node, false);
    if (Exercises.empty()) {
        vl::Log::Error("WordProgressArrow :: null or empty Exercises List");
        return;
    }
    for (const std::string& id : ExerciseFinished) {
        auto it = Exercises.find(id);
        if (it == Exercises.end() || !it->second) continue;
        it->second->SetActive(true);
        // A finished node stays visible but can't be tapped; it is reached again through replay.
        SetNodeCollider(id, false);
        if (DEBUG) vl::Log::Info("WordProgressArrow :: exercise " + id + " Finished");
    }
    for (size_t i = 0; i < ExerciseToDo.size(); ++i) {
        const std::string& id = ExerciseToDo[i];
        auto it = Exercises.find(id);
        if (it == Exercises.end() || !it->second) continue;
        it->second->SetActive(true);
        // Only the first exercise to do takes taps, which keeps the child to the order of the
        // list. With B and C left to do, B gets the collider and the play button while C is shown
        // locked.
        SetNodeCollider(id, i == 0);
        WordProgressExercise* node = Node(id);
        if (i == 0) {
            // Asked for with no delay, so the node takes its pose right away; DelayedChanges later
            // asks for the same state again at the node's turn in the row.
            if (node) node->ChangeState(WordProgressState::Todo, 0, true);
            PutPlayButton(id);
            if (DEBUG) vl::Log::Info("WordProgressArrow :: exercise " + id + " needs play button");
        } else {
            if (node) node->ChangeState(WordProgressState::Locked, 0, true);
            if (DEBUG) vl::Log::Info("WordProgressArrow :: exercise " + id + " TODO but disabled");
        }
    }
    // A word with no displayed exercise, or more than the sizes given, keeps the arrow as it is.
    size_t n = ExerciseToDisplay.size();
    // Sizes are indexed by count less one: with the default sizes, three exercises stretch the
    // arrow to ArrowSize[2], 2.2, along x only. Testing n > 0 first keeps the unsigned n - 1 from
    // wrapping around.
    if (Arrow && n > 0 && n <= ArrowSize.size()) Arrow->transform()->SetLocalScale(vl::Vector3(ArrowSize[n - 1], 1, 1));
}

void WordProgressArrow::PutPlayButton(const std::string& exerciseId) {
    auto it = Exercises.find(exerciseId);
    if (!PlayButton || it == Exercises.end() || !it->second) return;
    vl::GameObject* node = it->second.get();
    PlayButton->SetActive(true);
    PlayButton->transform()->SetParent(node->transform(), true);
    WordProgressExercise* exercise = node->GetComponent<WordProgressExercise>();
    // A node without its own coordinates for the button gets it at the node's position.
    vl::Transform* coords = exercise && exercise->PlayButtonCoords ? exercise->PlayButtonCoords.get() : node->transform();
    PlayButton->transform()->SetPosition(coords->position());
    if (auto* clips = PlayButton->GetComponentInChildren<vl::Animation>(true)) {
        clips->Play("button_play");
        clips->PlayQueued("button_play_circle");
    }
}

void WordProgressArrow::PlaceNodes() {
    size_t n = ExerciseToDisplay.size();
    // Stands in for the last node's x when no node can be placed, so the coin and the replay
    // button still get a position.
    float xmax = ElementsXOffsetFromCenter;
    for (size_t k = 0; k < n; ++k) {
        auto it = Exercises.find(ExerciseToDisplay[k]);
        if (it == Exercises.end() || !it->second) continue;
        vl::Transform* t = it->second->transform();
        vl::Vector3 p = t->localPosition();
        // Centres the row on ElementsXOffsetFromCenter. With the defaults and three exercises, x
        // is -0.23 + 0.33 * (k - 1), giving -0.56, -0.23 and 0.10. The casts come before the
        // subtraction because k and n are unsigned and k minus the middle can be negative. An
        // exercise without a node still uses up its k and leaves a gap.
        float x = ElementsXOffsetFromCenter + ElementsXOffset * (static_cast<float>(k) - static_cast<float>(n - 1) / 2.f);
        t->SetLocalPosition(vl::Vector3(x, p.y, p.z));
        it->second->SetActive(true);
        xmax = x;
    }
    // Places an object beyond the last node, keeping its y and z. With that node at 0.10, the coin
    // lands at 0.10 + 1.75 * 0.33, about 0.68, and the replay button at about 0.69.
    auto place = [&](const vl::Ref<vl::GameObject>& go, float factor) {
        if (!go) return;
        vl::Vector3 p = go->transform()->localPosition();
        go->transform()->SetLocalPosition(vl::Vector3(xmax + factor * ElementsXOffset, p.y, p.z));
    };
    place(Coin, 1.75f);
    place(ReplayButton, 1.8f);
}

void WordProgressArrow::DelayedChanges() {
    // Counts the steps of the row, each AppearanceDelay long. At 0.5 s with two exercises finished
    // and two to do, the finished ones get 0.5 and 1.0, and both others get 1.5.
    int k = 0;
    bool firstToDo = true;
    for (const std::string& id : WordRestriction::EXERCISES) {
        if (!Contains(ExerciseToDisplay, id)) continue;
        WordProgressExercise* node = Node(id);
        float delay = AppearanceDelay * static_cast<float>(1 + k);
        if (Contains(ExerciseFinished, id)) {
            // With the last argument true, the character wakes at once and only the check mark
            // waits for its turn.
            if (node) node->ChangeState(WordProgressState::Done, delay, true);
            ++k;
        } else if (firstToDo) {
            // The first node to do wakes with the node after it.
            if (node) node->ChangeState(WordProgressState::Todo, delay, true);
            firstToDo = false;
        } else {
            if (node) node->ChangeState(WordProgressState::Locked, delay, true);
            ++k;
        }
    }
    // Comes one step after the last node: with three finished exercises at 0.5 s a step, the
    // checks come at 0.5, 1.0 and 1.5 and the button at 2.0.
    if (ActivateReplayButton && ReplayButton)
        StartRoutine(After(AppearanceDelay * static_cast<float>(1 + k), [this] {
            ReplayButton->SetActive(true);
            // OnReplayClick switches this collider off, so it has to be switched on again for a
            // later showing.
            if (vl::Collider* c = ColliderOf(ReplayButton.get())) c->SetEnabled(true);
        }));
    // Uses k rather than 1 + k, so when the whole row is finished the reward comes up together
    // with the last check mark.
    if (LaunchRewardGold) StartRoutine(After(AppearanceDelay * static_cast<float>(k), [this] { LaunchReward(); }));
}

// The callback is taken by value so that the coroutine holds its own copy through the wait, after
// the caller's lambda is gone. Zero or negative seconds skip the wait.
vl::Routine WordProgressArrow::After(float seconds, std::function<void()> then) {
    if (seconds > 0) co_await vl::Wait(seconds);
    then();
}

void WordProgressArrow::LaunchReward() {
    if (!RewardGoldPrefab) {
        vl::Log::Warning("WordProgressArrow : Unafected RewardGold Prefab");
        return;
    }
    vl::Vector3 p = transform()->position();
    // Takes x and y from the time line but a fixed z, so the reward's depth doesn't depend on
    // where the time line stands.
    vl::GameObject* reward = vl::Object::Instantiate(*RewardGoldPrefab, vl::Vector3(p.x, p.y, kRewardZ));
    if (!reward) return;
    reward->SetActive(true);
    reward_ = reward;
}

vl::Routine WordProgressArrow::ShowStickerSoon() {
    // The sticker's text and voice need it active, which it is once the whole
    // time line has become active, after this showing.
    co_await vl::NextFrame();
    // Checked after the frame has passed, since the sticker or the word may have changed
    // meanwhile.
    if (!Sticker || !SelectedWord) co_return;
    auto* holder = Sticker->GetComponent<ScriptHandleWordData>();
    if (!holder) co_return;
    holder->SetWordData(SelectedWord, true);
    // Started on the holder, so the reading is a routine of the sticker's component and not of the
    // time line.
    if (playSoundOnShow && Sticker->activeInHierarchy()) holder->StartRoutine(holder->ReadText(), "ReadText");
}

void WordProgressArrow::OnExerciseClick(vl::Value value) {
    vl::GameObject* go = value.AsGameObject();
    WordProgressExercise* node = go ? go->GetComponent<WordProgressExercise>() : nullptr;
    if (!node) return;
    // Built from the node's own ExerciseId, while the row finds nodes by their position in
    // EXERCISES. The two have to agree, or a tap opens another exercise than the one shown.
    std::string scene = "SceneExercise" + node->ExerciseId;
    // Tested before anything is recorded, so a tap on an exercise without a scene leaves
    // openedGameFrom alone and logs no event.
    if (!vl::SceneLoader::SceneExists(scene)) {
        vl::Log::Info("WordProgressArrow :: OnExerciseClick :: " + scene + " is not in this build");
        return;
    }
    AccountManager::Shared().openedGameFrom = kOpenedFrom;
    std::string word = SelectedWord && SelectedWord->word ? *SelectedWord->word : "";
    vl::Analytics::LogEvent(node->ExerciseId + " " + word + " From " + kOpenedFrom);
    SceneManager::Shared().LoadScene(scene, TransitionType::IN_OUT);
}

void WordProgressArrow::OnReplayClick(vl::Value) {
    if (DEBUG) vl::Log::Info("WordProgressArrow :: Clic on Replay");
    KidState* state = CurrentKidAccess::State();
    if (!state) {
        vl::Log::Warning("WordProgressArrow :: OnReplayClick :: no current child");
        return;
    }
    WordDataPtr boxed = state->ReplayWordTimeLine(SelectedWord.get());
    if (boxed) {
        // From here on the word handed back by the child's state is the one shown, and both lists
        // are computed from it. ExerciseToDisplay is kept, so the row has the same nodes in the
        // same places.
        SelectedWord = boxed;
        const WordRestriction& rules = *WordRestriction::Shared();
        ExerciseFinished = rules.GetFinishedExercises(ExerciseToDisplay, SelectedWord.get());
        ExerciseToDo = rules.GetToDoExercises(ExerciseToDisplay, SelectedWord.get());
    } else {
        // A word outside the box has nothing to start again: the row stays as it was.
        vl::Log::Warning("WordProgressArrow :: OnReplayClick :: the shown word is not in the word box");
        // With both lists empty, the loop below changes no node and the last routine puts no play
        // button; the save, the request and the button's exit still happen.
        ExerciseFinished.clear();
        ExerciseToDo.clear();
    }
    CurrentKidAccess::ChangeAndSave([] {});
    RequestManager::Shared().RequestChain(RequestComplete, RequestChainType::ChainOnly);

    ActivateReplayButton = ActivateBackArrow = ActivateCoin = false;
    if (ReplayButton) {
        // Stays 0 when the clip is missing or doesn't play, and the button then goes without a
        // wait.
        float length = 0;
        if (auto* clips = ReplayButton->GetComponentInChildren<vl::Animation>(true)) {
            if (clips->Play(ReplayButtonDisappearAnim))
                if (vl::AnimationState* s = clips->GetState(ReplayButtonDisappearAnim)) length = s->length();
        }
        StartRoutine(After(length, [this] {
            if (!ReplayButton) return;
            if (vl::Collider* c = ColliderOf(ReplayButton.get())) c->SetEnabled(false);
            ReplayButton->SetActive(false);
        }));
    }
    int c = 0;
    size_t todo = 0;
    for (auto id = WordRestriction::EXERCISES.rbegin(); id != WordRestriction::EXERCISES.rend(); ++id) {
        WordProgressExercise* node = Node(*id);
        float delay = AppearanceDelay * static_cast<float>(1 + c);
        if (Contains(ExerciseFinished, *id)) {
            vl::Log::Info("Finished " + *id);
            if (node) node->ChangeState(WordProgressState::Locked, delay, false);
            ++c;
        } else if (Contains(ExerciseToDo, *id)) {
            ++todo;
            // True for the last to-do id met on the way back, which is the first in row order. It
            // matches the front() used below only as long as ExerciseToDo follows the order of
            // EXERCISES.
            bool lowest = todo == ExerciseToDo.size();
            // Passing false delays the whole change, character included, unlike in DelayedChanges.
            if (node) node->ChangeState(lowest ? WordProgressState::Todo : WordProgressState::Locked, delay, false);
            ++c;
        }
    }
    // Due with the last node's change: three changed nodes give 3 * 0.5 = 1.5 s, the delay of the
    // third.
    StartRoutine(After(AppearanceDelay * static_cast<float>(c), [this] {
        if (!ExerciseToDo.empty()) {
            PutPlayButton(ExerciseToDo.front());
            // ShowNodes had switched this collider off while the exercise counted as finished, so
            // without this line the node couldn't be tapped.
            SetNodeCollider(ExerciseToDo.front(), true);
        }
        // A word with a claimed coin was shown without it; the coin returns because it can be
        // earned again.
        SetActive(Coin, true);
    }));
}

void WordProgressArrow::TimeLineBack() {
    if (DEBUG) vl::Log::Info("WordProgressArrow :: Clic on TimeLineBack");
    // With no host registered, a tap leaves the child on the time line and is only logged.
    if (timeLineBack.empty()) {
        vl::Log::Warning("WordProgressArrow :: noone registered on timeLineBack delegate");
        return;
    }
    timeLineBack();
}
