// One drawn frame of a busy scene in the offscreen back end: 500 sprites
// (shapes and emoji), 100 widget labels and 50 running tweens.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/anim/Tween.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

using namespace vl;

namespace {

// Builds the scene both benchmarks step; the caller owns the engine and keeps it for the whole
// run.
std::unique_ptr<Engine> MakeScene() {
    EngineOptions o;
    o.headless = true;
    o.logToFile = false;
    o.dataDir = (std::filesystem::temp_directory_path() / "velloram-bench").string();
    Log::SetEcho(false);
    auto engine = std::make_unique<Engine>(o);
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    const char* emoji[] = {"🦫", "🐛", "🐿", "🐦", "🌻"};
    for (int i = 0; i < 500; ++i) {
        GameObject* g = GameObject::Create("Sprite" + std::to_string(i));
        // A grid of 25 columns and 20 rows, x from -7.5 to 6.9 and y from -4.5 to 4.05. The
        // division i / 25 is done on integers: i = 26 is column 1, row 1, at (-6.9, -4.05).
        g->transform()->SetPosition({-7.5f + (i % 25) * 0.6f, -4.5f + (i / 25) * 0.45f, 0});
        auto* s = g->AddComponent<SpriteRenderer>();
        s->size = {0.5f, 0.4f};
        // One sprite in five is an emoji, and i / 5 walks through the five of them: i = 35 gives 7
        // % 5 = 2, the third. The rest are 100 circles and 300 rounded rectangles.
        if (i % 5 == 0) s->emoji = emoji[(i / 5) % 5];
        else s->shape = i % 5 == 1 ? SpriteShape::Circle : SpriteShape::RoundedRectangle;
        s->color = Color((i % 7) / 7.f, 0.6f, 0.8f, 1);
        s->sortingOrder = i % 3;
        // A duration of 100 is long beside one frame, so these tweens go on working over many
        // measured steps.
        if (i < 50) Tween::MoveBy(g, {0, 0.5f, 0}, 100.f).Ease(Ease::InOutSine);
    }
    GameObject* root = GameObject::Create("Ui");
    root->AddComponent<UIRoot>();
    for (int i = 0; i < 100; ++i) {
        GameObject* g = GameObject::Create("Label" + std::to_string(i));
        g->transform()->SetParent(root->transform(), false);
        g->transform()->SetLocalPosition({-560.f + (i % 10) * 120, -350.f + (i / 10) * 70, 0});
        auto* l = g->AddComponent<UILabel>();
        l->fontSize = 26;
        l->text = "mot " + std::to_string(i);
    }
    return engine;
}

void BM_DrawnFrame(benchmark::State& state) {
    auto engine = MakeScene();
    engine->RequestDraw();
    engine->Step();  // first frame: textures and texts made once
    for (auto _ : state) {
        // Asked again before each step: BM_UndrawnFrame measures the steps made without this
        // request.
        engine->RequestDraw();
        engine->Step();
    }
    // Plain text, not computed: change it along with the counts in MakeScene.
    state.SetLabel("1280x800, 500 sprites, 100 labels, 50 tweens");
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond);

// The same scene without a draw request, so the gap between the two results shows what drawing
// costs.
void BM_UndrawnFrame(benchmark::State& state) {
    auto engine = MakeScene();
    engine->Step();
    for (auto _ : state) engine->Step();
}
BENCHMARK(BM_UndrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace

