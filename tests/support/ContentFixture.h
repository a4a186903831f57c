#pragma once
// An engine test that uses the asset lookup with French as the device language.
#include "platform/device/DeviceLanguage.h"
#include "services/ContentManager.h"
#include "support/EngineFixture.h"

class ContentEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ContentManager::ResetForTests();
        vl::DeviceLanguage::SetOverride("fr_FR");
    }
    void TearDown() override {
        ContentManager::ResetForTests();
        EngineTest::TearDown();
    }
};
