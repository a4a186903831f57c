/*
 * Asks for a batch with a fetch at intervals and redraws the menu from its reply, which can arrive
 * after this component is gone.
 */
#include "server/SendRequestFetch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "server/RequestManager.h"
#include "world/MenuKidUpdate.h"

using namespace vl;

VL_COMPONENT(SendRequestFetch)

void SendRequestFetch::Describe(Describer<SendRequestFetch>& d) {
    d.field("fetchInterval", &SendRequestFetch::fetchInterval);
}

void SendRequestFetch::Update() {
    // A nextFetch of 0 means no try was made yet, so the first frame passes even at time 0.
    if (!(Time::time > nextFetch) && nextFetch != 0) return;
    nextFetch = Time::time + fetchInterval;
    RequestManager& requests = RequestManager::Shared();
    if (requests.ChainOutstanding()) return;
    Ref<MenuKidUpdate> menu = GetComponent<MenuKidUpdate>();
    // The callback copies this pointer and does not use `this`, so it can still read the flag
    // after the component is freed.
    auto destroyed = isDestroyed;
    requests.RequestChain(
        [menu, destroyed](const ResponseRequest& r) {
            if (*destroyed || r.GetTypeTask() != TypeTask::TASK_CHAIN) return;
            if (!r.Error() || r.Error()->empty()) {
                if (menu) menu->UpdateMenu(true);
            } else {
                Log::Warning("SendRequestFetch error " + *r.Error());
            }
        },
        RequestChainType::ChainAndFetch);
}

void SendRequestFetch::OnDestroy() { *isDestroyed = true; }
