#pragma once
// Runs the game program headless on a kept input script, with a saved child
// who owns a few words, and keeps its frames for a person to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "learner/KidData.h"
#include "learner/KidState.h"
#include "learner/UserData.h"
#include "learner/WordProvider.h"
#include "services/FileManager.h"
#include "support/ContentFixture.h"

class PlayThroughTest : public ContentEngineTest {
protected:
    // A child with `bought` words of the build's database in the box and one gift in the mail box.
    void SaveChild(const std::string& dir, int bought) {
        WordProvider* wp = WordProvider::Shared();
        ASSERT_NE(wp, nullptr);
        auto words = wp->GetWordData();
        ASSERT_GT(static_cast<int>(words.size()), bought + 1);
        auto kid = std::make_shared<KidData>();
        kid->firstname = "Léo";
        for (int i = 0; i < bought; ++i) kid->state->AddWordInWordBox(words[i]);
        auto gift = std::make_shared<WordData>(*words[bought]);
        gift->from = WordData::GIFT;
        kid->state->LetterBox().push_back(gift);
        UserData u;
        u.kids = std::vector<KidDataPtr>{kid};
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(FileManager::SerializeData(u, dir + "/DataFile.xml"));
    }

    // The program's output; `shots` gets a frame every half second.
    std::string Play(const std::string& dir, const std::string& scene, const std::string& script, double seconds,
                     const std::string& shots) {
        std::filesystem::remove_all(shots);
        std::string out = dir + ".out";
        std::string cmd = std::string(VELLORAM_APP_PATH) + " --headless --scene " + scene + " --data-dir " + dir +
                          " --input " + std::string(VELLORAM_TEST_FIXTURES) + "/input/" + script + " --seconds " +
                          std::to_string(seconds) + " --screenshot-every 0.5 " + shots + " > " + out + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // <build>/artefacts/<name>, where a person can look at the frames.
    static std::string Artefacts(const std::string& name) {
        return (std::filesystem::path(VELLORAM_APP_PATH).parent_path() / "artefacts" / name).string();
    }

    std::string TempDir(const std::string& name) {
        return ::testing::TempDir() + "velloram-" + name + "-" + std::to_string(::getpid());
    }
};
