// The build's scenario files ("action_exercise1".."6"): each must read, every
// voice line must be found by the game's asset lookup, every wait must be a number.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "BuildConfig.h"
#include "interaction/ActionsData.h"
#include "services/ContentManager.h"
#include "services/FileManager.h"
#include "support/ContentFixture.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so the failure shows up in whatever reads the text next.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The number must fill the whole text: "1.5" passes, while "1.5s" stops at the s and "deux" does
// not start. from_chars ignores the locale, so "1,5" fails everywhere. It does accept "inf" and
// "-1", which the last two conditions turn away.
bool IsSeconds(const std::string& text) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(v) && v >= 0;
}

// What is wrong with one scenario file, one line per fault.
std::vector<std::string> Faults(const std::string& text) {
    std::string reason;
    auto data = FileManager::DeserializeDataFromString<ActionsData>(text, &reason);
    // Without data there is nothing to walk, so a file that does not read gives this one fault
    // alone.
    if (!data) return {"does not read: " + reason};
    std::vector<std::string> faults;
    for (const auto& group : data->Items)
        for (const auto& scenario : group->scenario)
            for (const auto& action : scenario->Action) {
                std::string where = group->Key + "/" + scenario->Key + ": ";
                const std::string& value = action->valueField();
                // An empty value is caught before the lookup is tried and is reported as no clip
                // "".
                if (action->IsSound && (value.empty() || !ContentManager::Shared().Load<vl::AudioClip>(value)))
                    faults.push_back(where + "no clip \"" + value + "\"");
                if (action->IsWait && !IsSeconds(value)) faults.push_back(where + "wait \"" + value + "\" is not a number");
            }
    return faults;
}
}  // namespace

class ScenarioContent : public ContentEngineTest {};

TEST_F(ScenarioContent, TheCheckFindsFilesThatDoNotReadMissingClipsAndWaitsThatAreNotNumbers) {
    const fs::path fixtures = fs::path(VELLORAM_TEST_FIXTURES) / "assets/scenarios";
    EXPECT_EQ(Faults(ReadAll(fixtures / "content_good.xml")), std::vector<std::string>{})
        << "clips are found as the game finds them, in any case";
    // The whole list is compared, so the order of the faults, which is that of the actions in the
    // file, counts as much as their text.
    EXPECT_EQ(Faults(ReadAll(fixtures / "content_faults.xml")),
              (std::vector<std::string>{"level1intro/default: no clip \"talk_nowhere_to_be_found\"",
                                        "level1intro/default: wait \"deux\" is not a number",
                                        "level1intro/default: wait \"1.5s\" is not a number",
                                        "level1intro/default: no clip \"\""}));
    auto broken = Faults(ReadAll(fixtures / "broken.xml"));
    ASSERT_EQ(broken.size(), 1u);
    // Only the start of the line is fixed, since the rest is the reader's own reason.
    EXPECT_EQ(broken[0].rfind("does not read: ", 0), 0u);
}

TEST_F(ScenarioContent, EveryScenarioFileOfTheBuildReadsAndItsVoicesAndWaitsAreSound) {
    int files = 0;
    // Only the top level of the assets folder is searched, not its subfolders.
    for (const auto& entry : fs::directory_iterator(VELLORAM_ASSETS_DIR)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("action_exercise", 0) != 0) continue;
        ++files;
        EXPECT_EQ(Faults(ReadAll(entry.path())), std::vector<std::string>{}) << name;
    }
    // The number of files is reported for the reader of the log and is not checked.
    std::cout << files << " scenario files checked\n";
}
