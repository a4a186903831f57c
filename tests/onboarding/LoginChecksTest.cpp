// The checks every sign-in form makes before sending: the address pattern,
// the password length and the network, in that order.
#include <gtest/gtest.h>

#include <string>

#include "onboarding/LoginChecks.h"
#include "platform/device/DeviceInfo.h"

namespace {

struct Address {
    const char* text;
    bool valid;
};

// The pattern this check replaces: its domain labels "[-\w]*[0-9a-z]*" split a
// run of letters in many ways, so a failing address takes exponential time.
const char* const kBacktrackingPattern =
    R"(^(?:(?=")("[^"]+?"@)|(?!")(([0-9a-z]((\.(?!\.))|[-!#\$%&'\*\+/=\?\^`\{\}\|~\w])*)(?<=[0-9a-z])@)))"
    R"((?:(?=\[)(\[(\d{1,3}\.){3}\d{1,3}\])|(?!\[)(([0-9a-z][-\w]*[0-9a-z]*\.)+[a-z0-9]{2,17}))$)";

}  // namespace

TEST(LoginChecks, TheAddressPatternAcceptsAndRefusesAsTheFormsExpect) {
    const Address table[] = {
        {"parent@example.com", true},
        {"Parent.Name@Example.COM", true},                       // capitals anywhere
        {"a@b.abcdefghijklmnopq", true},                         // last label of 17
        {"a@b.abcdefghijklmnopqr", false},                       // 18
        {"a@b.c", false},                                        // 1
        {"a@b.co", true},                                        // 2
        {"pa..rent@example.com", false},                         // two dots before "@"
        {"parent.@example.com", false},                          // a dot right before "@"
        {".parent@example.com", false},
        {"parent@[192.168.1.20]", true},                         // bracketed address
        {"parent@[192.168.1]", false},
        {"\"a b\"@example.com", true},                           // quoted local part
        {"o'brien+kids@mail-box.example.fr", true},
        {"parent@example.com\n", true},                          // a final line end
        {"parent@example.com\n\n", false},
        {"parent@example", false},
        {"parent example.com", false},
        {"", false},
        {"parent@-example.com", false},
        {"élise@exemple.fr", false},                             // a letter or digit of a-z first
    };
    for (const auto& a : table) EXPECT_EQ(LoginChecks::IsMailValid(a.text), a.valid) << a.text;
}

TEST(LoginChecks, ALongTypedAddressIsAnsweredWithinTheStepLimit) {
    // Many domain labels, and a last label that fails at its end.
    std::string longFailing = "parent@";
    for (int i = 0; i < 16; ++i) longFailing += "abcdefgh.";
    longFailing += "x!";
    std::string longValid = std::string(200, 'p') + "@" + std::string(300, 'd') + ".example.fr";
    bool outOfSteps = true;
    EXPECT_FALSE(LoginChecks::MatchWithinLimit(LoginChecks::kMailPattern, longFailing, &outOfSteps));
    EXPECT_FALSE(outOfSteps) << "refused on its merits, not by the limit";
    EXPECT_TRUE(LoginChecks::MatchWithinLimit(LoginChecks::kMailPattern, longValid, &outOfSteps));
    EXPECT_FALSE(outOfSteps);
    // The same limit stops the old pattern on the same text: the limit would have been needed.
    EXPECT_FALSE(LoginChecks::MatchWithinLimit(kBacktrackingPattern, longFailing, &outOfSteps));
    EXPECT_TRUE(outOfSteps);
}

TEST(LoginChecks, TheFirstFailedCheckGivesItsKey) {
    struct Case {
        const char* mail;
        const char* password;
        bool online;
        const char* key;
    };
    const Case table[] = {
        {"not an address", "12345", false, "login.errorEmail"},
        {"parent@example.com", "12345", false, "login.shortPassword"},
        {"parent@example.com", "éèàùç", true, "login.shortPassword"},  // five characters, ten bytes
        {"parent@example.com", "123456", false, "error.internetRequiredMessage"},
        {"parent@example.com", "123456", true, ""},
    };
    for (const auto& c : table) {
        vl::DeviceInfo::SetReachabilityOverride(c.online ? vl::NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : vl::NetworkReachability::NotReachable);
        std::string key;
        EXPECT_EQ(LoginChecks::CheckLogin(c.mail, c.password, key), std::string(c.key).empty()) << c.mail << c.password;
        EXPECT_EQ(key, c.key) << c.mail << " / " << c.password;
    }
    vl::DeviceInfo::ResetReachabilityOverride();
}
