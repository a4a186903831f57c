// The game program: parses the command line, starts the engine and plays
// from the build's first scene (or the one asked for).
#include <cstdio>
#include <cstdlib>

#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/DataFolder.h"
#include "platform/device/VideoDecoder.h"

namespace velloram_game {
void LinkGameModule();
}

int main(int argc, char** argv) {
    vl::CommandLine cl;
    if (!cl.Parse(argc, argv)) {
        std::fprintf(stderr, "velloram: %s\n%s", cl.error.c_str(), vl::CommandLine::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::printf("%s", vl::CommandLine::Usage().c_str());
        return 0;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!cl.options.headless && !(display && *display) && !(wayland && *wayland)) {
        std::fprintf(stderr, "velloram: no display found, running headless\n");
        cl.options.headless = true;
    }
    // A game that cannot save would lose a child's progress without a word.
    if (!cl.options.dataDir.empty()) vl::DataFolder::SetOverride(cl.options.dataDir);
    if (std::string problem = vl::DataFolder::Problem(); !problem.empty()) {
        std::fprintf(stderr, "velloram: %s\n", problem.c_str());
        return 1;
    }
    velloram_game::LinkGameModule();
    // The boot scene opens with the intro movie: load its decoder while the
    // window is being made, not after.
    if (cl.scene.empty() || cl.scene == "Boot") vl::VideoDecoder::Preload();
    vl::Engine engine(cl.options);
    std::string scene = cl.scene;
    if (scene.empty()) {
        if (engine.buildScenes().empty()) {
            std::fprintf(stderr, "velloram: the build lists no scene (assets/build.json)\n");
            return 1;
        }
        scene = engine.buildScenes().front();
    }
    if (!engine.LoadScene(scene)) {
        std::fprintf(stderr, "velloram: cannot load scene %s\n", scene.c_str());
        return 1;
    }
    std::printf("velloram: loaded scene %s\n", scene.c_str());
    std::fflush(stdout);
    double seconds = cl.seconds;
    if (engine.headless() && seconds <= 0) seconds = 5;
    int rc = engine.Run(seconds);
    std::printf("velloram: ran %.2f s of game time, active scene %s\n", vl::Time::time,
                engine.activeScene() ? engine.activeScene()->name.c_str() : "");
    return rc;
}
