#pragma once
// The purchase scene's cash register: its drawer opens when a coin comes to
// the slot, the lever blinks and wakes once the coin lies in it, and pulling
// the lever closes the drawer on the coin; the end of the closing clip
// validates the purchase.
#include <memory>
#include <string>

#include "interaction/ScriptDropZone.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class ScriptPurchaseManager;

class ScriptCashRegisterManager : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptCashRegisterManager>& d);

    vl::Ref<ScriptPurchaseManager> manager;
    std::shared_ptr<vl::AnimationClip> open;
    std::shared_ptr<vl::AnimationClip> stand;
    std::shared_ptr<vl::AnimationClip> close;
    vl::Ref<vl::GameObject> lever;
    vl::Ref<ScriptDropZone> dropZone;
    std::shared_ptr<vl::AudioClip> soundOpen;
    std::shared_ptr<vl::AudioClip> soundClose;
    std::string BlinkAnimName;
    bool coinMoveFinished = false;
    bool isOpen = false;

    void Start() override;
    void CashRegisterOpen();
    void CoinInserted();
    void Validate();
    void CashRegisterClose();
    void CashRegisterClosed();

private:
    void LeverAwake(bool awake);
    float leverGrowth_ = 0.f;
};
