#pragma once
// The mail box: a word a parent sent waits in the child's letter box; opening
// the mail box moves the first one into the word box, reports the gift and
// shows the word's time line, whose back arrow leads to the garden.
#include "learner/WordData.h"
#include "platform/core/Component.h"

class WordProgressArrow;

class ScriptMailBoxManager : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptMailBoxManager>& d);

    WordDataPtr word;
    vl::Ref<vl::GameObject> BackArrow;
    vl::Ref<vl::GameObject> WordTimeLine;

    void Start() override;
    void OnDestroy() override;
    void OnTimeLineBack();

private:
    vl::Ref<WordProgressArrow> subscribed_;
};
