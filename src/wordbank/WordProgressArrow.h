#pragma once
// The word time line: one word's exercises as a row of nodes, done or to do,
// shown each time its object is activated for the word selected then. The
// first showing of a finished word pays its coin; a word whose coin was paid
// offers the replay button. The back arrow raises `timeLineBack`: the time
// line loads no scene itself, its host decides where the child goes.
#include <map>
#include <string>
#include <vector>

#include "learner/WordData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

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

    void OnEnable() override;
    // The back arrow's tap.
    void TimeLineBack();
    // One showing for the word selected now.
    void Show();

private:
    void ShowNodes();
    void PlaceNodes();
    vl::Routine CheckNodesLater();
    vl::Routine ShowStickerSoon();
};
