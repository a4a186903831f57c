#pragma once
// Lays the child's coins on the purchase scene's table, one per coin, each a
// little further back so they overlap like a heap, scattered and turned at
// random (the game's seeded generator), each returning there when dropped
// anywhere but the register's slot.
#include <memory>

#include "platform/core/Component.h"
#include "platform/scene/Template.h"

class KidGoldSpawner : public vl::Component {
public:
    static void Describe(vl::Describer<KidGoldSpawner>& d);
    static constexpr float kCoinStep = 0.1f;

    std::shared_ptr<vl::Template> coinPrefab;
    float coinScatter = 0.5f;
    float coinAngle = 20.f;
    bool DEBUG = false;

    void Start() override;

private:
    vl::Routine SpawnCoins();
};
