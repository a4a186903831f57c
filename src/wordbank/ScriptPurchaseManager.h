#pragma once
// The purchase scene: says the word being bought, and once the register has
// closed on a coin it validates the purchase (the word into the word box, one
// coin spent, saved and reported), freezes the coins, moves the scene into its
// closing layout and brings up the word's time line, the only way out then.
#include <vector>

#include "learner/WordData.h"
#include "platform/core/Component.h"

class WordProgressArrow;

class ScriptPurchaseManager : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptPurchaseManager>& d);
    static constexpr const char* kLerpClip = "AnimLerpPosition";
    static constexpr float kTimeLineDelay = 0.55f;
    static constexpr float kBackgroundFade = 0.6f;

    vl::Ref<vl::GameObject> itemWord;
    vl::Ref<vl::GameObject> BackArrow;
    vl::Ref<vl::GameObject> WordTimeLine;
    vl::Ref<vl::GameObject> BackGround;
    std::vector<vl::Ref<vl::Transform>> objectAnimatedEndTransform;
    std::vector<vl::Ref<vl::GameObject>> objectAnimated;
    vl::Ref<vl::GameObject> GoldCoins;
    float lerpPosition = 0.f;
    WordDataPtr currentWord;
    std::vector<vl::Ref<vl::Transform>> objectAnimatedStartTransform;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // The purchase itself, once the register has closed.
    void Validate();
    vl::Routine ActivateDelayedTimeLine(float p_Delay);
    void OnWordTimeLineBackCLic();
    // The purchase was validated in this visit.
    bool validated() const { return validated_; }

private:
    vl::Routine Intro();
    vl::Ref<WordProgressArrow> subscribed_;
    bool validated_ = false;
};
