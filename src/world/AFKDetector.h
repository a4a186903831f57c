#pragma once
// Reports once when nobody has held the primary button for InactiveTime
// seconds, and once when the child comes back.
#include <string>

#include "platform/core/Component.h"

class AFKDetector : public vl::Component {
public:
    static void Describe(vl::Describer<AFKDetector>& d);

    float InactiveTime = 10;
    vl::Ref<vl::GameObject> target;
    std::string AFKFunctionName;
    std::string ComeBackFunctionName;
    float lastActionTime = 0;
    bool DEBUG = false;
    static constexpr int MOUSE_LEFT = 0;
    bool shouldDetect = true;

    void Awake() override;
    void Update() override;
    void PlayerAction();

private:
    void Send(const std::string& method);
};
