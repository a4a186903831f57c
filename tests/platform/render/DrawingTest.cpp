#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "support/PresentFixture.h"

using namespace vl;

TEST_F(PresentTest, SceneDrawsWhereItsObjectsAre) {
    ASSERT_TRUE(engine->LoadScene("present/Drawing"));
    DrawFrame();
    ASSERT_TRUE(engine->renderer()->SavePng(Artefact("drawing.png")));
}
