#pragma once
// The parents' gate: the product of two numbers typed as two digits on the
// gate's own digit buttons. A right answer hides the gate and runs the
// callback it was shown with; a wrong one clears the digits for another try
// on the same question. The back key asks a new question at any time.
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace vl {
class UILabel;
}
class UIFade;

class MenuEquation : public vl::Component {
public:
    static void Describe(vl::Describer<MenuEquation>& d);
    using StatusUpdateSuccess = std::function<void()>;
    static constexpr float kPopupTime = 0.5f;

    std::shared_ptr<vl::AudioClip> clicketh;
    std::shared_ptr<vl::AudioClip> success;
    std::shared_ptr<vl::AudioClip> fail;
    // A touch area over the whole screen, so nothing behind the gate can be touched.
    vl::Ref<vl::Component> majorCollider;
    vl::Ref<vl::UILabel> txtNumber1;
    vl::Ref<vl::UILabel> txtNumber2;
    vl::Ref<vl::UILabel> txtAnswer1;
    vl::Ref<vl::UILabel> txtAnswer2;
    vl::Ref<vl::GameObject> imgSuccess;
    vl::Ref<vl::GameObject> imgError;
    vl::Ref<vl::GameObject> popup;
    vl::Ref<UIFade> clickOutZone;

    int number1 = 0;
    int number2 = 0;
    std::string answer;
    int cursor = 0;
    bool isShown = false;
    StatusUpdateSuccess OnSuccess;

    // The question drawn: both from 1 to 9, a sum of at most 12, a product of at least 15.
    static bool IsAskable(int a, int b) { return a >= 1 && a <= 9 && b >= 1 && b <= 9 && a + b <= 12 && a * b >= 15; }

    void Start() override;
    void Update() override;
    void Show(StatusUpdateSuccess pCallback);
    void Hide();
    bool IsShown() const { return isShown; }
    void EnterAnswer(int pNumber);
    void SetSuccessObserver(StatusUpdateSuccess callback) { OnSuccess = std::move(callback); }

private:
    void Validate();
    vl::Routine Success();
    vl::Routine Error();
    void Play(const std::shared_ptr<vl::AudioClip>& clip);
    void SetBlocking(bool on);
    // A right or wrong answer is being shown: digits wait for it to end.
    bool answering_ = false;
};
