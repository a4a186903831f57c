#pragma once
// The frame loop and the owner of every object.
//
// One frame: input; fixed steps (50 per second of game time) with
// FixedUpdate; pending Starts; Update; routines, then tweens and clip
// animation; LateUpdate; drawing (headless only when a screenshot is asked;
// in a window only when the frame's record differs from the last one shown);
// end-of-frame routines; the destruction sweep; a pending scene load.
// Time comes from one clock read per frame; headless steps a fixed 1/60 s.
// Between frames the window loop sleeps while nothing has work.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/scene/Scene.h"

union SDL_Event;

namespace vl {

class Component;
class GameObject;
class Object;
class RenderBackend;

struct EngineOptions {
    bool headless = true;
    // Replaces the persistent data folder when not empty.
    std::string dataDir;
    // Asset folders searched before the build's own.
    std::vector<std::string> assetRoots;
    int width = 1280;
    int height = 800;
    double headlessStep = 1.0 / 60.0;
    // Steps game time by headlessStep with a window too (tests that draw in a window).
    bool steppedClock = false;
    // Headless frames keep their fixed step but wait for the wall clock, so
    // that real replies (a server, a device) arrive at their real frame time.
    bool realtime = false;
    std::uint64_t seed = 20261226u;
    // Keeps a window where the game asks for full screen (--windowed, for development).
    bool windowed = false;
    // Opens the log file in the data folder.
    bool logToFile = true;
    // Flags for the systems (--screenshot FILE, --input FILE, ...), by name without dashes.
    std::map<std::string, std::vector<std::string>> flags;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    // Frames.
    void Step();
    void StepFrames(int n);
    // Steps until `seconds` more of game time have passed (at least one frame).
    void StepSeconds(double seconds);
    // The real loop: until Quit(), the window closes, SIGTERM or SIGINT, or
    // `seconds` of game time (when > 0). It ends with the quit path.
    int Run(double seconds = 0);
    // The quit path, once per engine: OnApplicationPause(true), then
    // OnApplicationQuit, on every live component, while the scenes still stand.
    void RunQuitPath();
    bool quitPathRan() const { return quitPathRan_; }
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // The window fills the screen (desktop full screen) unless the command
    // line asked for a window; headless only the choice is kept.
    void SetFullScreen(bool on);
    bool fullScreen() const { return fullScreen_; }

    // Pause (app in the background): game time stops and every component gets OnApplicationPause.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Scenes. LoadScene replaces the loaded scenes now (kept objects survive),
    // or at the end of the frame when called from inside one; RequestLoad
    // always waits for the end of the frame, as game code does.
    bool LoadScene(const std::string& name, bool additive = false);
    void RequestLoad(const std::string& name, bool additive = false, std::shared_ptr<struct AsyncOperation> op = nullptr);
    bool SceneExists(const std::string& name) const;
    // Listed in the build (assets/build.json) and its file there: a scene the
    // game may go to. A scene file alone (a bench, a page kept for developers)
    // opens with --scene only.
    bool SceneInBuild(const std::string& name) const;
    // The scene names of the build, first scene first.
    const std::vector<std::string>& buildScenes() const { return buildScenes_; }
    Scene* activeScene() const { return active_; }
    Scene* keptScene() const { return kept_.get(); }
    // Loaded scenes in load order, then the kept set.
    std::vector<Scene*> scenes() const;
    bool loadPending() const { return pendingLoad_.has_value(); }

    // Tags of the build.
    bool IsTagDefined(const std::string& tag) const { return tags_.count(tag) > 0; }
    void DefineTag(const std::string& tag) { tags_.insert(tag); }

    RoutineScheduler& routines() { return routines_; }
    RenderBackend* renderer();
    template <class T> T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Asks for a drawn frame even when headless, or when nothing changed (screenshots).
    void RequestDraw() { drawRequested_ = true; }
    // Draws and presents the current state now.
    void DrawFrame();
    // Seconds of game time until a component, routine or system has work: 0 for the next frame.
    double SecondsUntilWork() const;

    // Object bookkeeping, used by GameObject and Component.
    GameObject* Adopt(std::unique_ptr<GameObject> go);
    void TrackComponent(Component* c);
    void MarkForDestroy(Object* obj);
    void ScheduleDestroy(Object* obj, float delay);
    void DestroyNow(Object* obj);
    void FreeDetached(GameObject* go);
    size_t objectCount() const { return owned_.size(); }

private:
    void LoadBuildSettings();
    void AdvanceClock();
    void RunStarts();
    void Sweep();
    void RunDelayedDestroys();
    void DestroyHooks(GameObject* go);
    void DestroyComponentHooks(Component* c);
    void RemoveComponent(GameObject* go, Component* c);
    bool DoLoad(const std::string& name, bool additive);
    void UnloadScene(Scene* scene);
    void PumpEvents();
    void NoteWindowEvent(const SDL_Event& e);
    void WaitForWork(double runEndsIn);
    static bool IsUserInput(const SDL_Event& e);
    void NoteUserInput();
    void ForEachLiveComponent(void (*fn)(Component*, void*), void* ctx);

    EngineOptions options_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<RenderBackend> renderer_;
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> owned_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::vector<Ref<Component>> components_;   // creation order
    std::vector<Ref<Component>> startQueue_;
    std::vector<Object*> doomed_;              // marked, hooks and release at the sweep
    std::vector<GameObject*> detached_;        // destroyed at once, memory released at the sweep
    std::vector<std::unique_ptr<Component>> deadComponents_;
    struct DelayedDestroy { std::shared_ptr<ObjectControl> target; double at; };
    std::vector<DelayedDestroy> delayed_;
    struct PendingLoad { std::string name; bool additive; std::shared_ptr<AsyncOperation> op; };
    std::optional<PendingLoad> pendingLoad_;
    std::vector<std::string> buildScenes_;
    std::unordered_set<std::string> tags_;
    double fixedAccumulator_ = 0;
    std::uint64_t lastTicks_ = 0;
    // When the player last touched, clicked or typed (window runs only).
    std::uint64_t lastInputTicks_ = 0;
    bool drowsy_ = false;
    // Game seconds the frame after an idle sleep may take at most (short of the next due moment).
    double idleBudget_ = 0;
    bool presentedThisFrame_ = false;
    bool settling_ = false;
    void PaceToWallClock();
    std::int64_t pacedFrames_ = -1;
    double paceStart_ = 0;
    bool paused_ = false;
    bool resumedFromPause_ = false;
    bool quit_ = false;
    bool quitPathRan_ = false;
    bool fullScreen_ = false;
    bool drawRequested_ = false;
    bool inFrame_ = false;
    bool sdlVideo_ = false;
    Engine* previous_ = nullptr;

    friend class GameObject;
    friend class Component;
};

}  // namespace vl
