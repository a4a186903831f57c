#pragma once
// Christmas and Easter words a child who bought three words may take for
// free while the season's switch is on; each object is named by its word.
#include <vector>

#include "platform/core/Component.h"

class WordProgressArrow;

class SeasonalWords : public vl::Component {
public:
    static void Describe(vl::Describer<SeasonalWords>& d);
    static constexpr float kTimeLineDelay = 0.55f;

    std::vector<vl::Ref<vl::GameObject>> easterWords;
    std::vector<vl::Ref<vl::GameObject>> christmasWords;
    vl::Ref<vl::GameObject> WordTimeLine;

    void Start() override;
    void OnDestroy() override;
    void GetGift(vl::Value gift);
    void OnWordTimeLineBackCLic();
    vl::Routine ActivateDelayedTimeLine(float p_Delay);

private:
    vl::Ref<WordProgressArrow> subscribed_;
};
