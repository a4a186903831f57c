#pragma once
// The word time line: one word's exercises as a row of nodes, done or to do,
// shown each time its object is activated for the word selected then. The
// first showing of a finished word pays its coin; a word whose coin was paid
// offers the replay button. The back arrow raises `timeLineBack`: the time
// line loads no scene itself, its host decides where the child goes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "learner/WordData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/scene/Template.h"

class ResponseRequest;

class WordProgressArrow : public vl::Component {
public:
    // The callback of the batches the time line sends: a failure is only logged (the
    // child's changes stay flagged on the device for the next batch). Static, as a
    // reply may come after the time line is gone.
    static void RequestComplete(const ResponseRequest& response);
    static void Describe(vl::Describer<WordProgressArrow>& d);
    using OnTimeLineBackClick = vl::Event<>;

    vl::Ref<vl::GameObject> Arrow;
    vl::Ref<vl::GameObject> PlayButton;
    vl::Ref<vl::GameObject> ReplayButton;
    std::string ReplayButtonDisappearAnim;
    vl::Ref<vl::GameObject> BackArrow;
    vl::Ref<vl::GameObject> Sticker;
    std::vector<vl::Ref<vl::GameObject>> ExercisesObjects;
    vl::Ref<vl::GameObject> Coin;
    // The coin reward, made in front of the time line when a coin is paid.
    std::shared_ptr<vl::Template> RewardGoldPrefab;
    bool ChainRequestOnShow = true;
    bool playSoundOnShow = true;
    std::vector<float> ArrowSize{1.1f, 1.6f, 2.2f, 2.7f, 3.3f, 3.9f};
    float AppearanceDelay = 0.5f;
    float ElementsXOffset = 0.33f;
    float ElementsXOffsetFromCenter = -0.23f;
    bool ActivateBackArrow = false;
    bool ActivateCoin = false;
    bool ActivateReplayButton = false;
    bool LaunchRewardGold = false;
    WordDataPtr SelectedWord;
    std::vector<std::string> ExerciseToDisplay;
    std::vector<std::string> ExerciseFinished;
    std::vector<std::string> ExerciseToDo;
    std::map<std::string, vl::Ref<vl::GameObject>> Exercises;
    bool DEBUG = false;
    OnTimeLineBackClick timeLineBack;

    // Where the reward comes up: in front of the time line; hosts keep their camera further back.
    static constexpr float kRewardZ = -24.f;
    static constexpr const char* kOpenedFrom = "Store / Progression Scene";

    void OnEnable() override;
    void OnDestroy() override;
    // The back arrow's tap.
    void TimeLineBack();
    // One showing for the word selected now.
    void Show();
    // A node's tap: opens its exercise for the shown word.
    void OnExerciseClick(vl::Value node);
    // The replay button's tap: the word starts again, and its coin can be earned again.
    void OnReplayClick(vl::Value button);
    // The reward made by the last showing, or null.
    vl::GameObject* Reward() const { return reward_.get(); }

private:
    void ShowNodes();
    void PlaceNodes();
    void PutPlayButton(const std::string& exerciseId);
    void SetNodeCollider(const std::string& exerciseId, bool enabled);
    class WordProgressExercise* Node(const std::string& exerciseId);
    void DelayedChanges();
    void LaunchReward();
    vl::Routine After(float seconds, std::function<void()> then);
    vl::Routine ShowStickerSoon();
    vl::Ref<vl::GameObject> reward_;
};
