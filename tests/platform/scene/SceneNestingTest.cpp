// Scene files nested past any sensible depth, and templates placed inside
// themselves, fail their load with one clear error each and no crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// Reserves the whole length at once, since the tests repeat pieces up to 100000 times.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// n objects, each the only child of the one before.
std::string NestedObjects(int n) {
    // For n = 2 this gives N holding N holding Leaf, three levels in all: the leaf always adds one
    // to n.
    return "{\"objects\": [" + Repeat("{\"name\": \"N\", \"children\": [", n) + "{\"name\": \"Leaf\"}" +
           Repeat("]}", n) + "]}";
}

std::string NestedValue(int n) { return Repeat("[", n) + "1" + Repeat("]", n); }

class SceneNesting : public EngineTest {
protected:
    // Writes the scene files before the engine starts. They are generated because nesting this
    // deep is unwieldy to keep as fixtures.
    void Customize(vl::EngineOptions& o) override {
        const fs::path scenes = dataDir / "assets" / "scenes";
        fs::create_directories(scenes);
        // The stream is a temporary, so each file is flushed and closed before the next statement.
        auto write = [&](const char* name, const std::string& text) { std::ofstream(scenes / name) << text; };
        write("DeepObjects.json", NestedObjects(20000));
        write("DeepSettings.json", "{\"settings\": {\"a\": " + NestedValue(100000) + "}, \"objects\": []}");
        write("DeepField.json", "{\"objects\": [{\"name\": \"Garden\", \"components\": [{\"type\": \"Timer\", "
                                "\"fields\": {\"timer\": " + NestedValue(50000) + "}}]}]}");
        // 255 objects and the leaf make exactly 256 levels, the deepest that still loads.
        write("DeepestAllowed.json", NestedObjects(255));
        // Put in front of the roots already there, which stay in the list.
        o.assetRoots.insert(o.assetRoots.begin(), (dataDir / "assets").string());
    }
};

}  // namespace

TEST_F(SceneNesting, TooDeepIsRefusedWithTheFileAndObject) {
    struct Row {
        const char* scene;
        std::string error;
    };
    // DeepObjects is reported at its first object past the limit: 256 times "N/" and a last "N"
    // name level 257.
    const std::vector<Row> rows = {
        {"DeepObjects", "DeepObjects.json: object '" + Repeat("N/", 256) + "N': objects nested deeper than 256 levels"},
        {"DeepSettings", "DeepSettings.json: \"settings\" nested deeper than 256 levels"},
        {"DeepField", "object 'Garden': field timer: value nested deeper than 256 levels"},
        {"InsideItselfTwice", "object 'Garden/Loop': template 'Prefabs/Core/InsideItselfTwice' is placed inside itself (2 times)"},
    };
    for (const Row& row : rows) {
        vl::Log::ClearHistory();
        EXPECT_FALSE(engine->LoadScene(row.scene)) << row.scene;
        EXPECT_TRUE(vl::Log::Contains(vl::LogLevel::Error, row.error)) << row.scene;
        // Keeps a failure from being reported again at each level on the way out, which would be
        // thousands of lines here.
        EXPECT_LE(vl::Log::History().size(), 4u) << row.scene << ": each error once";
        // Leaf is the innermost object, so finding it would mean that a refused file was built.
        EXPECT_EQ(vl::GameObject::Find("Leaf"), nullptr);
    }
    EXPECT_TRUE(engine->LoadScene("DeepestAllowed"));
    EXPECT_NE(vl::GameObject::Find("Leaf"), nullptr);
}
