#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through its history; set VELLORAM_TEST_LOG=1 to see it.
    const char* echo = std::getenv("VELLORAM_TEST_LOG");
    vl::Log::SetEcho(echo && *echo == '1');
    return RUN_ALL_TESTS();
}
