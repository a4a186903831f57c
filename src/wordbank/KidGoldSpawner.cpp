/*
 * Lays out one copy of the coin template for each coin in the child's rewardGold, once, from a
 * routine that Start launches. The routine lets the first frame end, then creates, parents and
 * places the coins one after another. The count is read a single time, so a later change of
 * rewardGold leaves the heap as it is.
 */
#include "wordbank/KidGoldSpawner.h"

#include "interaction/ScriptDragAndDrop.h"
#include "learner/CurrentKidAccess.h"
#include "learner/KidState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

VL_COMPONENT(KidGoldSpawner)

void KidGoldSpawner::Describe(vl::Describer<KidGoldSpawner>& d) {
    d.field("coinPrefab", &KidGoldSpawner::coinPrefab);
    d.field("coinScatter", &KidGoldSpawner::coinScatter);
    d.field("coinAngle", &KidGoldSpawner::coinAngle);
    d.field("DEBUG", &KidGoldSpawner::DEBUG);
}

void KidGoldSpawner::Start() { StartRoutine(SpawnCoins(), "SpawnCoins"); }

vl::Routine KidGoldSpawner::SpawnCoins() {
    co_await vl::EndOfFrame();
    if (!coinPrefab) {
        vl::Log::Warning("KidGoldSpawner :: no coin template, no coin laid out");
        co_return;
    }
    KidState* state = CurrentKidAccess::State();
    // No child or a negative balance counts as 0. DEBUG adds to that: 3 coins become 13, and no
    // child still gives 10.
    int count = state ? std::max(0, state->rewardGold) : 0;
    if (DEBUG) count += 10;
    for (int i = 0; i < count; ++i) {
        vl::GameObject* coin = vl::Object::Instantiate(*coinPrefab, gameObject());
        if (!coin) co_return;
        // The template's own transform is the heap's centre and the coins' size.
        vl::Vector3 centre = coin->transform()->localPosition();
        vl::Vector3 scale = coin->transform()->localScale();
        coin->SetActive(true);
        coin->transform()->SetParent(transform(), false);
        // The scale was read before the change of parent and is set again after it, so the coin
        // keeps the template's local size.
        coin->transform()->SetLocalScale(scale);
        float rx = vl::Random::Float(-coinScatter, coinScatter);
        float ry = vl::Random::Float(-coinScatter, coinScatter);
        // Depth follows the index: coin 0 lies at the centre's z, coin 3 at 0.3 below it. With the
        // default scatter, x and y each move by at most 0.5.
        coin->transform()->SetLocalPosition(centre + vl::Vector3(rx, ry, -kCoinStep * static_cast<float>(i)));
        coin->transform()->SetLocalEulerAngles(vl::Vector3(0, 0, vl::Random::Float(-coinAngle, coinAngle)));
        // Comes last because it takes the world position: read before the parent and the scatter
        // are set, it would send a dropped coin to the wrong place.
        if (auto* drag = coin->GetComponent<ScriptDragAndDrop>()) drag->SetStartPosition(coin->transform()->position());
    }
}
