#pragma once
// On the garden menu beside its MenuKidUpdate: sends a batch with a fetch in
// the menu's first frame and then every 15 seconds of game time, and redraws
// the menu when one succeeds. While a batch is still outstanding none is sent
// (the next try is 15 seconds later). A reply after the menu was left changes
// the account only.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Describe.h"

class SendRequestFetch : public vl::Component {
public:
    static void Describe(vl::Describer<SendRequestFetch>& d);
    void Update() override;
    void OnDestroy() override;

    double nextFetch = 0;
    double fetchInterval = 15.0;

private:
    // Shared with the callbacks of batches still in flight.
    std::shared_ptr<bool> isDestroyed = std::make_shared<bool>(false);
};
