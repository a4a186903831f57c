#include <cstdio>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    vl::Log::Info("velloram starting");
    return 0;
}
