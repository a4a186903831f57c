/*
 * Pins down the text, number, date, hash, shuffle and look-up helpers with literal expected
 * values, often as tables of cases run through one loop. Log history and the random generator are
 * shared by the whole process, so a test that depends on them clears or seeds them first. Only the
 * look-ups at the end need an engine, because they build a small tree of game objects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "learner/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"
#include "services/Base64.h"
#include "services/MD5Hasher.h"
#include "services/Utilities.h"
#include "services/Utils.h"
#include "services/VelloramUtils.h"

TEST(VelloramUtils, HighlightsTheSubTextInGreen) {
    const std::string B = "<color=#000000>", G = "<color=#409E43>", E = "</color>";
    struct Case {
        const char* word;
        const char* sub;
        // True stops at the first match: the second "pa" of "papa" then stays in the black run.
        bool first;
        // Empty runs count too: "papa" matched twice still ends with an empty black run, and the
        // one-letter "a" with two. A word without a match is one black run.
        std::string runs;
    } cases[] = {
        {"chat", "a", false, B + "ch" + E + G + "a" + E + B + "t" + E},
        {"a", "a", false, G + "a" + E + B + E + B + E},
        {"papa", "pa", true, G + "pa" + E + B + "pa" + E},
        {"papa", "pa", false, G + "pa" + E + G + "pa" + E + B + E},
        {"lune", "o", false, B + "lune" + E},
        {"lune", "", false, ""},
        {"é", "", false, B + E},
        {"", "a", false, ""},
        {"école", "é", false, G + "é" + E + B + "cole" + E},
    };
    for (const auto& c : cases) EXPECT_EQ(VelloramUtils::HighlightSubText(c.word, c.sub, c.first), c.runs) << c.word;
    EXPECT_EQ(Utils::HighlightSubText("chat", "a", false),
              "<material=0>ch</material><material=1>a</material><material=0>t</material>");
}

TEST(Utilities, Rounding) {
    struct Case {
        float number;
        int decimals;
        float rounded;
    } cases[] = {{2.5f, 0, 2.f}, {3.5f, 0, 4.f}, {-2.5f, 0, -2.f}, {2.6f, 0, 3.f}, {1.25f, 1, 1.2f}};
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. With one decimal, 1.25 is
    // scaled to 12.5, goes to 12 and comes back as 1.2.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Utilities::RoundToXDecimal(c.number, c.decimals), c.rounded) << c.number;
    EXPECT_FLOAT_EQ(Utilities::TruncateToXDecimal(1.239f, 2), 1.23f);
    int v = 12;
    Utilities::RestrictInBounds(v, 0, 10);
    EXPECT_EQ(v, 10);
    // The assignment yields v itself, so the call clamps the variable and not a temporary.
    Utilities::RestrictInBounds(v = -1, 0, 10);
    EXPECT_EQ(v, 0);
    vl::Vector3 p{1, 2, 3};
    // "w" names no axis of a Vector3, and the vector comes back unchanged.
    EXPECT_EQ(Utilities::ChangeVector3(p, "w", 5), p);
    EXPECT_EQ(Utilities::ChangeVector3(p, "y", 5), vl::Vector3(1, 5, 3));
}

TEST(Utils, HashesTimestampsAndLongLogs) {
    EXPECT_EQ(MD5Hasher::Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5Hasher::Hash("https://example.org/kid.png"), MD5Hasher::Hash("https://example.org/kid.png"));
    EXPECT_EQ(MD5Hasher::Hash("é").size(), 32u);
    // Four bytes make one full group of three and one byte left over, hence the "==" padding.
    EXPECT_EQ(Base64::Encode("\x89PNG"), "iVBORw==");
    EXPECT_EQ(Base64::Decode("iVBORw=="), std::string("\x89PNG"));
    EXPECT_FALSE(Base64::Decode("not base64!"));

    DateTime d(DateTime::FromParts(2024, 2, 29, 13, 5, 9).Ticks() + 1234567, 0);
    // Fourteen digits of date and time, then four of the fraction. The fraction is cut, not
    // rounded: 1234567 ticks give 1234, where rounding would give 1235.
    EXPECT_EQ(Utils::GetTimestamp(d), "202402291305091234");
    EXPECT_EQ(Utils::GetTimestamp().size(), 18u);

    vl::Log::ClearHistory();
    // Split into pieces of 1000, 1000 and 500 characters, numbered from 1.
    Utils::DebugLongString(std::string(2500, 'x'));
    auto lines = vl::Log::History();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "log (1): " + std::string(1000, 'x'));
    EXPECT_EQ(lines[2].text, "log (3): " + std::string(500, 'x'));
    Utils::DebugLongString("");
    // Still three: an empty string logs no line.
    EXPECT_EQ(vl::Log::History().size(), 3u);
}

TEST(DateTime, XmlForms) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"0001-01-01T00:00:00", true},       {"2024-05-01T10:20:30.25+02:00", true},
                 {"2024-05-01T10:20:30Z", true},      {"2024-05-01T10:20:30.1234567-05:30", true},
                 {"2024-02-30T00:00:00", false},      {"2024-05-01 10:20:30", false},
                 {"2024-05-01T10:20:30+2:00", false}, {"", false}};
    for (const auto& c : cases) {
        auto d = DateTime::FromXml(c.text);
        EXPECT_EQ(bool(d), c.valid) << c.text;
        // The test on d comes first because back() on the empty text would be undefined. Texts
        // ending in Z are only checked for being accepted, not for coming back the same.
        if (d && std::string(c.text).back() != 'Z') EXPECT_EQ(d->ToXml(), c.text);
    }
    EXPECT_EQ(DateTime().ToXml(), "0001-01-01T00:00:00");
    auto a = *DateTime::FromXml("2024-05-01T10:00:00+02:00");
    auto b = *DateTime::FromXml("2024-05-01T09:00:00Z");
    // The first clock reading is later, but 10:00 at +02:00 is 08:00 UTC, before 09:00 UTC.
    EXPECT_LT(a.UtcTicks(), b.UtcTicks());
}

TEST(Utils, ShuffleDrawsNothingForFewerThanTwoItems) {
    vl::Random::Seed(42);
    // Keeps the first number that seed 42 gives. After reseeding, the same number must still come
    // next, which fails if one of the shuffles below draws.
    uint64_t next = vl::Random::Generator()();
    vl::Random::Seed(42);
    std::vector<int> one{7}, none;
    Utils::Shuffle(one);
    Utils::Shuffle(none);
    // The cast gives the null pointer an element type, which a bare nullptr lacks.
    Utils::Shuffle(static_cast<std::vector<int>*>(nullptr));
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(vl::Random::Generator()(), next) << "no random number was drawn";

    int swapped = 0;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> two{1, 2};
        Utils::Shuffle(two);
        swapped += two[0] == 2;
    }
    // For 2000 fair draws the standard deviation is about 22, so a margin of 150 leaves chance
    // almost no room to fail this.
    EXPECT_NEAR(swapped, 1000, 150) << "two items swap about half the time";
    std::vector<int> many{1, 2, 3, 4, 5, 6};
    Utils::Shuffle(many);
    // Sorting removes the random order, so the comparison shows that no item was lost or
    // duplicated.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// A suite of its own, since GoogleTest does not allow TEST and TEST_F under one suite name and
// Utilities is already used with TEST.
class UtilitiesScene : public EngineTest {};

TEST_F(UtilitiesScene, ChildLookUps) {
    auto* root = vl::GameObject::Create("Board");
    auto* a = vl::GameObject::Create("Letter");
    auto* b = vl::GameObject::Create("Timer");
    b->AddComponent<Timer>();
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    EXPECT_EQ(Utilities::GetChildByName(root, "Timer"), b);
    // The search among brothers includes the object itself.
    EXPECT_EQ(Utilities::GetBrotherByName(a, "Letter"), a);
    EXPECT_EQ(Utilities::GetBrotherByName(a, "Timer"), b);
    EXPECT_EQ(Utilities::GetChildByType(root, "Timer"), b);
    EXPECT_EQ(Utilities::GetChildByName(root, "Missing"), nullptr);
    // A failed look-up by name returns null and also logs a message holding the name.
    EXPECT_TRUE(vl::Log::Contains("Missing"));
    EXPECT_EQ(Utilities::GetChildByType(root, "NoSuchType"), nullptr);
}
