/*
 * Checks the script command that types text, first as parsed and then as played. The parsing test
 * looks at the action's text and time and at the error for a missing text. The playing test
 * selects a text field, runs a script in the engine and reads the field before and after the
 * command's time.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "support/EngineFixture.h"

using namespace vl;

TEST(InputScriptType, TakesTheRestOfTheLineAsItStands) {
    InputScript s;
    std::string error;
    // The spaces before the text, the spaces after it and the # remark are dropped, while the
    // inner space, the apostrophe and the accented letter stay.
    ASSERT_TRUE(s.Parse("at 1\ntype   Émile d'Arc  # the name\n", &error)) << error;
    ASSERT_EQ(s.actions().size(), 1u);
    EXPECT_EQ(s.actions()[0].kind, InputAction::Kind::Text);
    EXPECT_EQ(s.actions()[0].text, "Émile d'Arc");
    EXPECT_EQ(s.actions()[0].time, 1.0);
    EXPECT_FALSE(s.Parse("wait 1\ntype   \n", &error));
    EXPECT_EQ(error, "line 2: type takes the text to type");
}

using InputScriptTypePlay = EngineTest;

TEST_F(InputScriptTypePlay, TypedTextReachesTheSelectedFieldAtItsTime) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<UIRoot>();
    GameObject* field = GameObject::Create("Name");
    field->transform()->SetParent(root->transform(), false);
    field->AddComponent<UISprite>();
    auto* in = field->AddComponent<UIInput>();
    engine->Step();
    UIEventSystem::SetSelected(field);

    InputScript s;
    std::string error;
    // The accented letter and the emoji take several bytes in UTF-8, so a field that took the text
    // byte by byte would damage them.
    ASSERT_TRUE(s.Parse("at 0.5\ntype émile 🐛\n", &error)) << error;
    engine->GetSystem<InputScriptPlayer>()->Play(s);
    // At 0.4 s the command set for 0.5 s is not yet due; the next 0.2 s carry the clock past it.
    engine->StepSeconds(0.4);
    EXPECT_EQ(in->value(), "");
    engine->StepSeconds(0.2);
    EXPECT_EQ(in->value(), "émile 🐛");
}
