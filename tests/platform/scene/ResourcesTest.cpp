/*
 * Checks which resource keys are accepted, and that a text is found by its exact key under an
 * added root.
 */
#include <gtest/gtest.h>

#include "platform/scene/Resources.h"

using namespace vl;

TEST(Resources, RefusesKeysThatCouldEscapeTheIndex) {
    for (const char* bad : {"", "/etc/passwd", "../DataFile", "a/../b", "a\\b", "a//b", "./a", "a/"}) {
        EXPECT_FALSE(Resources::IsValidKey(bad)) << bad;
        EXPECT_EQ(Resources::LoadText(bad), nullptr) << bad;
    }
    // The explicit length keeps the zero byte in the view. Built from the bare literal, it would
    // end at "a" and test another key.
    EXPECT_FALSE(Resources::IsValidKey(std::string_view("a\0b", 3)));
    EXPECT_TRUE(Resources::IsValidKey("Texts/GameLocalizedText/fr"));
}

TEST(Resources, LoadsTextByKeyFromAnAddedRoot) {
    Resources::AddRoot(std::string(VELLORAM_TEST_FIXTURES) + "/assets");
    auto text = Resources::LoadText("Texts/Hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(text->name(), "Hello");
    EXPECT_EQ(Resources::LoadText("Texts/hello"), nullptr) << "keys are exact";
}
