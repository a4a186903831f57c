#pragma once
// A headless engine per test, with its own data folder and the fixture assets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = fs::temp_directory_path() /
                  ("velloram-test-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                   std::to_string(::getpid()));
        fs::remove_all(dataDir);
        vl::EngineOptions o;
        o.headless = true;
        o.dataDir = dataDir.string();
        o.assetRoots = {std::string(VELLORAM_TEST_FIXTURES) + "/assets"};
        o.logToFile = false;
        Customize(o);
        vl::Log::ClearHistory();
        engine = std::make_unique<vl::Engine>(o);
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }
    virtual void Customize(vl::EngineOptions&) {}

    std::filesystem::path dataDir;
    std::unique_ptr<vl::Engine> engine;
};

// A fixture's engine on a screen of another shape (scenes are laid out on 1280x800).
template <class Fixture, int Width, int Height>
class OnScreenOf : public Fixture {
protected:
    void Customize(vl::EngineOptions& o) override {
        Fixture::Customize(o);
        o.width = Width;
        o.height = Height;
    }
};
