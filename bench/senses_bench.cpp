// Start-up cost of the senses: opening the sound output, the offscreen
// surface, and a whole headless engine up to its first drawn frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>

#include "platform/app/Engine.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/render/RenderBackend.h"

namespace {

std::string BenchDataDir() {
    auto dir = std::filesystem::temp_directory_path() / "velloram-bench-senses";
    // A directory left by an earlier run is not an error here.
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_OpenAudioDevice(benchmark::State& state) {
    vl::Log::SetEcho(false);
    for (auto _ : state) {
        bool ok = vl::AudioDevice::Open(true, nullptr);
        benchmark::DoNotOptimize(ok);
        // Closing is inside the timed loop too, so each pass opens the output from a closed state
        // and the figure covers both.
        vl::AudioDevice::Close();
    }
}
BENCHMARK(BM_OpenAudioDevice)->Unit(benchmark::kMillisecond);

void BM_OpenOffscreenSurface(benchmark::State& state) {
    // SDL picks its video driver when the subsystem starts, so the hint has to come first; the
    // dummy driver shows no window.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    for (auto _ : state) {
        // The surface is released at the end of each pass, which counts in the time.
        auto r = vl::RenderBackend::CreateOffscreen(1280, 800);
        benchmark::DoNotOptimize(r.get());
    }
    // Balances the SDL_InitSubSystem above, since SDL counts the starts of a subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_OpenOffscreenSurface)->Unit(benchmark::kMillisecond);

void BM_EngineToFirstDrawnFrame(benchmark::State& state) {
    vl::Log::SetEcho(false);
    vl::EngineOptions o;
    o.headless = true;
    o.dataDir = BenchDataDir();
    o.logToFile = false;
    for (auto _ : state) {
        // The engine lives for one pass, so its destruction is measured along with its start.
        vl::Engine engine(o);
        engine.RequestDraw();
        engine.Step();
    }
}
BENCHMARK(BM_EngineToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace
