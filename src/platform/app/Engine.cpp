/*
 * Owns the scenes, game objects, systems and renderer, and drives them one frame at a time. Run
 * repeats Step until something sets quit_ or the time is up, then runs the quit path once. Within
 * a frame, hooks may create, destroy or ask for scenes freely, because the lasting effects are put
 * off: destroyed objects are marked at once but freed in Sweep near the end of Step, and a scene
 * load comes after that. Between frames WaitForWork sleeps for as long as SecondsUntilWork allows,
 * and AdvanceClock then takes the slept span as game time.
 */
#include "platform/app/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <thread>
#include <cstdlib>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/DataFolder.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"

namespace vl {
namespace {

// Engines can nest: the constructor saves the engine it displaces and the destructor puts it back,
// so they must be destroyed in the reverse order of their making.
Engine* gCurrent = nullptr;

struct SystemEntry {
    std::string name;
    int order;
    SystemFactory factory;
};

// Made on first use, as registrars in other source files may run before this file's statics are
// ready.
std::vector<SystemEntry>& SystemList() {
    static auto* list = new std::vector<SystemEntry>();
    return *list;
}

constexpr double kFixedStep = 0.02;
// Eight steps of 0.02 s cover 0.16 s of a frame; Step drops what is left beyond them.
constexpr int kMaxFixedStepsPerFrame = 8;
// An ordinary frame counts for at most a third of a second, so after a long stall the game slows
// down instead of jumping ahead.
constexpr double kMaxDelta = 1.0 / 3.0;
// A window nobody has touched for this long draws at most every kDrowsyFrame seconds.
constexpr double kDrowsyAfter = 60.0;
constexpr double kDrowsyFrame = 0.125;

// Set by SIGTERM and SIGINT while Run() plays; the loop ends at the next frame.
volatile std::sig_atomic_t gStopSignal = 0;
// A signal handler may do very little; setting this flag is allowed, and Run does the logging and
// quitting from its loop.
extern "C" void OnStopSignal(int) { gStopSignal = 1; }

// Catches the stop signals for the length of Run(), so a session manager's
// SIGTERM ends the game through the quit path and the account is saved.
class StopSignals {
public:
    // The flag is cleared before the handlers go in, so a signal from an earlier Run cannot end
    // this one. The former handlers are kept for the destructor.
    StopSignals() {
        gStopSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = OnStopSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGTERM, &sa, &oldTerm_);
        sigaction(SIGINT, &sa, &oldInt_);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &oldTerm_, nullptr);
        sigaction(SIGINT, &oldInt_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
};

const char* const kBuiltinTags[] = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};

}  // namespace

SystemRegistrar::SystemRegistrar(const char* name, int order, SystemFactory factory) {
    // The constructor of Engine copies this list, so a system registered later is missing from
    // engines that already exist.
    SystemList().push_back({name, order, std::move(factory)});
}

Engine& Engine::Current() {
    if (!gCurrent) {
        Log::Error("Engine :: no engine is running");
        std::abort();
    }
    return *gCurrent;
}

Engine* Engine::TryCurrent() { return gCurrent; }

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    previous_ = gCurrent;
    gCurrent = this;
    // Must come before the log file is opened below, whose path is asked from DataFolder.
    if (!options_.dataDir.empty()) DataFolder::SetOverride(options_.dataDir);
    for (auto it = options_.assetRoots.rbegin(); it != options_.assetRoots.rend(); ++it) Resources::AddRoot(*it);
    Random::Seed(options_.seed);
    Time::deltaTime = 0;
    Time::time = 0;
    Time::realtimeSinceStartup = 0;
    Time::unscaledDeltaTime = 0;
    Time::frameCount = 0;
    Time::fixedDeltaTime = static_cast<float>(kFixedStep);
    if (options_.logToFile) Log::OpenFile(DataFolder::Path() + "/velloram.log");
    // Held apart from loaded_, so a load that replaces the scenes leaves the objects in it alone.
    kept_ = std::make_unique<Scene>();
    kept_->name = "DontDestroyOnLoad";
    kept_->kept = true;
    for (const char* t : kBuiltinTags) tags_.insert(t);
    LoadBuildSettings();
    // An empty scene until the first load, so objects made before it go with it.
    loaded_.push_back(std::make_unique<Scene>());
    active_ = loaded_.back().get();

    if (!options_.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
            sdlVideo_ = true;
            renderer_ = RenderBackend::CreateWindow(options_.width, options_.height, "Velloram");
        } else {
            Log::Error(std::string("Engine :: no display (") + SDL_GetError() + "), running headless");
        }
        // Reached with no renderer both when SDL has no display and when the window could not be
        // made; either way the engine goes on headless and renderer() makes an offscreen one when
        // first asked.
        if (!renderer_) options_.headless = true;
    }
    if (options_.headless && !sdlVideo_) {
        // The dummy driver gives a headless run SDL's event queue without needing a display;
        // PumpEvents does nothing unless sdlVideo_ is set.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) sdlVideo_ = true;
    }

    auto entries = SystemList();
    // A stable sort keeps systems of equal order in the order they registered. This order holds
    // for every hook that Step calls on them. A factory may return null, and its system is then
    // left out.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    for (auto& e : entries)
        if (auto s = e.factory(*this)) systems_.push_back(std::move(s));
}

Engine::~Engine() {
    // Systems hear of the shutdown while all objects still exist. They are destroyed only after
    // the objects, whose OnDisable and OnDestroy may still use them, and the renderer goes after
    // the systems.
    for (auto& s : systems_) s->OnShutdown();
    // Orderly shutdown: every object gets its OnDisable and OnDestroy (savers run there).
    for (auto& s : loaded_) UnloadScene(s.get());
    UnloadScene(kept_.get());
    Sweep();
    routines_.Clear();
    systems_.clear();
    for (auto& [k, go] : owned_) (void)k;
    owned_.clear();
    renderer_.reset();
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (options_.logToFile) Log::CloseFile();
    gCurrent = previous_;
}

void Engine::LoadBuildSettings() {
    // Without the file the engine runs on with the built-in tags and an empty list of build
    // scenes.
    auto build = Resources::LoadText("build");
    if (!build) return;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    auto doc = nlohmann::json::parse(build->text(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Engine :: assets/build.json is not valid JSON");
        return;
    }
    if (doc.contains("scenes") && doc["scenes"].is_array())
        for (const auto& s : doc["scenes"])
            if (s.is_string()) buildScenes_.push_back(s.get<std::string>());
    if (doc.contains("tags") && doc["tags"].is_array())
        for (const auto& t : doc["tags"])
            if (t.is_string()) tags_.insert(t.get<std::string>());
}

RenderBackend* Engine::renderer() {
    // Made on first use, so a headless run that never draws needs no renderer. Callers must expect
    // null, as DrawFrame and Step do.
    if (!renderer_) renderer_ = RenderBackend::CreateOffscreen(options_.width, options_.height);
    return renderer_.get();
}

std::vector<Scene*> Engine::scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : loaded_) out.push_back(s.get());
    out.push_back(kept_.get());
    return out;
}

GameObject* Engine::Adopt(std::unique_ptr<GameObject> go) {
    GameObject* raw = go.get();
    // Keyed by the object's address so that FreeDetached can find it from the plain pointers kept
    // elsewhere. Those pointers are good until then.
    owned_.emplace(raw, std::move(go));
    return raw;
}

void Engine::TrackComponent(Component* c) {
    // The order of creation is the order in which Step calls the hooks. Both lists hold Refs,
    // which are tested before each use because the component may have died in the meantime.
    components_.emplace_back(c);
    startQueue_.emplace_back(c);
}

// Parents come before their children, which is also the order in which the destroy hooks run.
static void CollectSubtree(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (Transform* c : g->transform()->children()) CollectSubtree(c->gameObject(), out);
}

// Only marks: the object and everything below it count as dead from here on and their routines
// stop, while OnDisable and OnDestroy wait for DestroyNow or Sweep. A second call for the same
// object returns at once.
void Engine::MarkForDestroy(Object* obj) {
    if (!obj || !obj->alive()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        std::vector<GameObject*> tree;
        CollectSubtree(go, tree);
        for (GameObject* g : tree) {
            // A child destroyed earlier is already marked and has its own entry in doomed_, ahead
            // of this one.
            if (!g->alive()) continue;
            for (auto& c : g->components_) c->MarkDestroyed();
            g->MarkDestroyed();
        }
        for (GameObject* g : tree)
            for (auto& c : g->components_) routines_.StopOwned(c.get());
        // Only the top object is listed, since DestroyHooks walks its subtree again.
        doomed_.push_back(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        c->MarkDestroyed();
        routines_.StopOwned(c);
        doomed_.push_back(c);
    }
}

void Engine::ScheduleDestroy(Object* obj, float delay) {
    // Keeps the control block and not the pointer, as the object may be gone before its time. The
    // moment is in game time, which stands still during a pause.
    delayed_.push_back({obj->control(), Time::time + delay});
}

void Engine::RunDelayedDestroys() {
    if (delayed_.empty()) return;
    // Puts the entries that must still wait in front and the due ones behind. The margin absorbs
    // rounding: at time 2.0 an entry for 2.00000005 is already due. The due ones are moved out of
    // the list before any is marked.
    auto due = std::partition(delayed_.begin(), delayed_.end(),
                              [](const DelayedDestroy& d) { return Time::time + 1e-7 < d.at; });
    std::vector<DelayedDestroy> now(due, delayed_.end());
    delayed_.erase(due, delayed_.end());
    for (auto& d : now)
        if (d.target->target) MarkForDestroy(d.target->target);
}

void Engine::DestroyComponentHooks(Component* c) {
    if (c->destroyCalled_) return;
    // Set before the hooks are called, so a hook that destroys its own object does not run them
    // again. OnDisable is sent only if the component was enabled, and OnDestroy only if it was
    // awoken.
    c->destroyCalled_ = true;
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
}

void Engine::DestroyHooks(GameObject* go) {
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    for (GameObject* g : tree) {
        // A copy, because a hook may remove components from the object's list. Those removed go to
        // deadComponents_, so the pointers here stay good until Sweep clears it.
        std::vector<Component*> comps;
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps) DestroyComponentHooks(c);
        g->hierarchyActive_ = false;
    }
}

void Engine::RemoveComponent(GameObject* go, Component* c) {
    auto& graveyard = deadComponents_;
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Moved and not freed, as the call may come from a method of this very component.
            graveyard.push_back(std::move(*it));
            list.erase(it);
            return;
        }
}

void Engine::DestroyNow(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->alive()) MarkForDestroy(go);
        // Takes back the entry MarkForDestroy has made, now or earlier, so that Sweep does not
        // handle the object a second time.
        doomed_.erase(std::remove(doomed_.begin(), doomed_.end(), obj), doomed_.end());
        DestroyHooks(go);
        go->transform()->Detach();
        // The memory goes at the sweep: the caller may be one of its components.
        detached_.push_back(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->alive()) MarkForDestroy(c);
        doomed_.erase(std::remove(doomed_.begin(), doomed_.end(), obj), doomed_.end());
        DestroyComponentHooks(c);
        if (c->gameObject()) RemoveComponent(c->gameObject(), c);
    }
}

void Engine::FreeDetached(GameObject* go) {
    // The whole tree is gathered before the first erase, since erasing a parent also destroys the
    // transform that leads to its children.
    std::vector<GameObject*> tree;
    CollectSubtree(go, tree);
    for (GameObject* g : tree) owned_.erase(g);
}

void Engine::Sweep() {
    // Hooks may destroy further objects, which land in the emptied doomed_ and make another round.
    // The loop ends when a round adds none.
    while (!doomed_.empty()) {
        auto batch = std::move(doomed_);
        doomed_.clear();
        for (Object* obj : batch) {
            if (auto* go = dynamic_cast<GameObject*>(obj)) {
                DestroyHooks(go);
                go->transform()->Detach();
                detached_.push_back(go);
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                DestroyComponentHooks(c);
                if (c->gameObject()) RemoveComponent(c->gameObject(), c);
            }
        }
    }
    // Memory is freed only after all hooks have run, so a hook can still reach other objects dying
    // in the same sweep.
    if (!detached_.empty()) {
        auto batch = std::move(detached_);
        detached_.clear();
        for (GameObject* g : batch) FreeDetached(g);
    }
    deadComponents_.clear();
    // Comes last, when the Refs of everything freed above read as empty.
    auto dead = [](const Ref<Component>& r) { return !r; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
}

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    // Goes by index because Start may create components, which lengthen the queue and are then
    // reached in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c || c->started_ || !c->awoken_ || !c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;
        c->started_ = true;
        c->Start();
    }
    // Components that are disabled or inactive stay in the queue and are tried again at the next
    // call.
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                     [](const Ref<Component>& r) { return !r || r->started_; }),
                      startQueue_.end());
}

void Engine::AdvanceClock() {
    double raw;
    if (options_.headless || options_.steppedClock) {
        raw = options_.headlessStep;
        if (options_.realtime) PaceToWallClock();
    } else {
        std::uint64_t now = SDL_GetPerformanceCounter();
        // The first frame has no earlier reading to measure from, so it counts as one step.
        raw = lastTicks_ == 0 ? options_.headlessStep
                              : static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastTicks_ = now;
        // After an idle sleep the whole span is game time, but never up to the moment something is due:
        // that one comes in a frame of ordinary length.
        raw = std::clamp(raw, 0.0, idleBudget_ > 0 ? idleBudget_ : kMaxDelta);
        // The allowance is for the one frame after the sleep; later frames go back to the limit of
        // kMaxDelta.
        idleBudget_ = 0;
    }
    if (resumedFromPause_) {
        // Time spent in the background is not game time.
        raw = std::min(raw, options_.headlessStep);
        resumedFromPause_ = false;
    }
    // During a pause game time stands still, while the unscaled delta, the real time and the frame
    // count go on.
    double dt = paused_ ? 0.0 : raw;
    Time::unscaledDeltaTime = static_cast<float>(raw);
    Time::realtimeSinceStartup += raw;
    Time::deltaTime = static_cast<float>(dt);
    Time::time += dt;
    Time::frameCount += 1;
}

void Engine::PaceToWallClock() {
    using namespace std::chrono;
    double now = duration<double>(steady_clock::now().time_since_epoch()).count();
    // A negative count means pacing has not begun.
    if (pacedFrames_ < 0) {
        paceStart_ = now;
        pacedFrames_ = 0;
    }
    // Due times are counted from the start rather than from the last frame, so errors of single
    // sleeps do not add up. With a step of 1/60 s, frame 30 is due 0.5 s after the start.
    double due = paceStart_ + static_cast<double>(++pacedFrames_) * options_.headlessStep;
    if (now - due > 0.25) {
        // Far behind (a slow frame): go on from here rather than rush frames to catch up.
        paceStart_ = now;
        pacedFrames_ = 0;
        return;
    }
    if (due > now) std::this_thread::sleep_for(duration<double>(due - now));
}

void Engine::PumpEvents() {
    if (!sdlVideo_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The frame in progress still runs to its end; Run looks at quit_ before the next one.
        if (e.type == SDL_QUIT) quit_ = true;
        if (IsUserInput(e)) NoteUserInput();
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
        }
        if (e.type == SDL_APP_WILLENTERBACKGROUND) SetPaused(true);
        if (e.type == SDL_APP_DIDENTERFOREGROUND) SetPaused(false);
        NoteWindowEvent(e);
        // Systems get every event, after the engine has updated its own pause and input state from
        // it.
        for (auto& s : systems_) s->OnEvent(e);
    }
}

bool Engine::IsUserInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return true;
        // Coming back to the window counts as a touch, so it ends the slower pace at once.
        case SDL_WINDOWEVENT: return e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        default: return false;
    }
}

void Engine::NoteUserInput() {
    lastInputTicks_ = SDL_GetPerformanceCounter();
    if (drowsy_) Log::Info("Engine :: input again: full frame rate");
    drowsy_ = false;
}

void Engine::NoteWindowEvent(const SDL_Event& e) {
    bool damaged = e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET;
    if (e.type == SDL_WINDOWEVENT) switch (e.window.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED: damaged = true; break;
            default: break;
        }
    // Step skips drawing when the recorded frame matches the one on the screen, so lost or resized
    // window contents need this to be drawn again.
    if (damaged && renderer_) renderer_->Invalidate();
}

void Engine::DrawFrame() {
    RenderBackend* r = renderer();
    if (!r) return;
    r->BeginFrame(Color(0, 0, 0, 1));
    // Systems draw in their sorted order, later ones over earlier ones. When Step has recorded the
    // frame first, this is the second OnDraw within the same frame.
    for (auto& s : systems_) s->OnDraw(*r);
    r->Present();
    presentedThisFrame_ = true;
    // Start-up is measured to here (tools/measure-rest.py).
    if (r->presentCount() == 1 && r->isWindow()) Log::Info("Engine :: first frame shown");
}

double Engine::SecondsUntilWork() const {
    // A frame that changed the picture or did work after drawing is followed by one more, in which
    // whatever follows those changes (layouts, anchors) catches up and is drawn.
    if (settling_ || pendingLoad_ || !doomed_.empty() || resumedFromPause_) return 0;
    for (const auto& r : startQueue_) {
        const Component* c = r.get();
        if (c && !c->started_ && c->awoken_ && c->enabled_ && c->gameObject_->activeInHierarchy()) return 0;
    }
    for (const auto& r : components_) {
        // A component keeps frames coming only if it has started, lacks at least one bit of the
        // kNoFrameHooks mask, reports work and is active.
        const Component* c = r.get();
        if (c && c->started_ && c->enabled_ && (c->untouched_ & Component::kNoFrameHooks) != Component::kNoFrameHooks &&
            c->HasFrameWork() && c->gameObject_->activeInHierarchy())
            return 0;
    }
    double soonest = routines_.SecondsUntilWork();
    // An overdue entry gives a negative number, which the final max turns into 0.
    for (const auto& d : delayed_) soonest = std::min(soonest, d.at - Time::time);
    for (const auto& s : systems_) {
        // Once something is due now, the remaining systems need not be asked.
        if (soonest <= 0) break;
        soonest = std::min(soonest, s->SecondsUntilWork());
    }
    return std::max(0.0, soonest);
}

void Engine::WaitForWork(double runEndsIn) {
    constexpr double kFrame = 1.0 / 60.0;
    // A safety net for work nothing announces: the loop looks again at least this often.
    constexpr double kLongestSleep = 0.5;
    // The time this frame has used so far, counted from its clock reading in AdvanceClock; it is
    // taken off each wait below.
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastTicks_) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    double work = std::min(SecondsUntilWork(), runEndsIn);
    double wait = 0;
    std::uint64_t now = SDL_GetPerformanceCounter();
    // The untouched time starts counting at the first call, not at zero ticks.
    if (lastInputTicks_ == 0) lastInputTicks_ = now;
    double untouched = static_cast<double>(now - lastInputTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Taken only when work is due sooner than the slow pace would serve it; longer waits belong to
    // the next branch. The end of a timed run is kept clear of it.
    if (untouched >= kDrowsyAfter && work < kDrowsyFrame && runEndsIn > kDrowsyFrame) {
        // Nobody has touched the game for a while but something still moves (the garden's idle
        // loops, a fire): on a machine drawing in software every frame costs a share of a core,
        // so frames come at a slower pace until the next touch. Game time keeps up with the clock.
        if (!drowsy_) Log::Info("Engine :: no input for a while: drawing at a slower pace until the next touch");
        drowsy_ = true;
        wait = kDrowsyFrame - elapsed;
        idleBudget_ = kDrowsyFrame + kFrame;
    } else if (work > 2 * kFrame) {
        // Sleep until a frame before the due moment; the frame after the sleep takes the span.
        double span = std::min(work, kLongestSleep + kFrame);
        wait = span - kFrame - elapsed;
        idleBudget_ = span - kFrame / 2;
    } else if (!presentedThisFrame_ || elapsed < kFrame / 2 || (renderer_ && !renderer_->pacedByDisplay())) {
        // Frames that show nothing new (or whose present did not wait for the display) keep the display's pace:
        // drawn in software, a frame of more than half that span would else be followed at once by the next.
        wait = kFrame - elapsed;
    }
    // With a null event pointer the event stays in the queue for PumpEvents. Any event ends the
    // wait early, so input is answered without delay.
    if (wait >= 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000));
}

void Engine::Step() {
    Engine* outer = gCurrent;
    gCurrent = this;
    inFrame_ = true;
    // The clock goes before the events, so a pause that arrives now stops the fixed steps of this
    // frame but game time only from the next one.
    AdvanceClock();
    PumpEvents();
    for (auto& s : systems_) s->OnInput();

    if (!paused_) {
        fixedAccumulator_ += Time::deltaTime;
        int steps = 0;
        float dt = Time::deltaTime;
        // A frame of 0.05 s makes two steps and leaves 0.01 s for the next frame. The tiny margin
        // keeps rounding from putting off a step that is due.
        while (fixedAccumulator_ + 1e-9 >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
            fixedAccumulator_ -= kFixedStep;
            ++steps;
            Time::inFixedTimeStep = true;
            // FixedUpdate sees the fixed step as its delta time; the frame's own value is put back
            // after each step.
            Time::deltaTime = static_cast<float>(kFixedStep);
            RunStarts();
            // By index, as a hook may add components and move the list's storage. New ones are
            // skipped until RunStarts has started them.
            for (size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                if (c && c->started_ && c->enabled_ && !(c->untouched_ & Component::kNoFixedUpdate) &&
                    c->gameObject_->activeInHierarchy())
                    c->FixedUpdate();
            }
            for (auto& s : systems_) s->OnFixedStep();
            Time::inFixedTimeStep = false;
            Time::deltaTime = dt;
        }
        // After a frame of 1/3 s, eight steps use 0.16 s and the rest is dropped, so a slow
        // machine does not carry an ever-growing debt of steps.
        if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
    }

    // Needed again here because a short frame may have had no fixed step, and FixedUpdate may have
    // created components. Update, routines and LateUpdate run during a pause too, with a delta of
    // 0.
    RunStarts();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && c->started_ && c->enabled_ && !(c->untouched_ & Component::kNoUpdate) && c->gameObject_->activeInHierarchy())
            c->Update();
    }
    routines_.Tick();
    for (auto& s : systems_) s->OnAfterRoutines();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && c->started_ && c->enabled_ && !(c->untouched_ & Component::kNoLateUpdate) &&
            c->gameObject_->activeInHierarchy())
            c->LateUpdate();
    }
    for (auto& s : systems_) s->OnAfterLateUpdate();

    presentedThisFrame_ = false;
    if (!options_.headless || drawRequested_) {
        if (RenderBackend* r = renderer()) {
            // A requested drawing is made without comparing, even when the picture is unchanged or
            // the run is headless.
            bool draw = drawRequested_;
            if (!draw) {
                // Only written down first: drawn and shown when it differs from what is on the screen.
                r->BeginRecord();
                for (auto& s : systems_) s->OnDraw(*r);
                draw = r->EndRecord();
            }
            if (draw) DrawFrame();
        }
    }
    size_t resumedBefore = routines_.resumeCount();
    routines_.TickEndOfFrame();
    for (auto& s : systems_) s->OnEndOfFrame();
    drawRequested_ = false;

    RunDelayedDestroys();
    // Worked out before Sweep, which empties doomed_ and detached_. SecondsUntilWork then returns
    // 0, so the next frame follows without an idle sleep.
    settling_ = presentedThisFrame_ || routines_.resumeCount() != resumedBefore || !doomed_.empty() ||
                !detached_.empty() || pendingLoad_.has_value();
    Sweep();
    inFrame_ = false;
    if (pendingLoad_) {
        // Copied and cleared before loading, so that a RequestLoad made during the load is kept
        // for the next frame.
        PendingLoad p = *pendingLoad_;
        pendingLoad_.reset();
        bool ok = DoLoad(p.name, p.additive);
        // The operation is finished even when the load failed; succeeded tells the two apart.
        if (p.op) {
            p.op->succeeded = ok;
            p.op->progress = 1.f;
            p.op->isDone = true;
        }
    }
    gCurrent = outer ? outer : this;
}

void Engine::StepFrames(int n) {
    for (int i = 0; i < n; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
    // At least one frame is always run. The margin avoids an extra frame when the steps add up to
    // just under the goal, and a headless pause ends the loop because game time would never get
    // there.
    double end = Time::time + seconds - 1e-9;
    do {
        Step();
    } while (Time::time < end && !quit_ && !(paused_ && options_.headless));
}

int Engine::Run(double seconds) {
    // Lives until Run returns, so the stop signals stay caught during the quit path as well.
    StopSignals signals;
    while (!quit_) {
        if (gStopSignal) {
            Log::Info("Engine :: stop signal received, quitting");
            quit_ = true;
        }
        // The frame that reaches the time is the last one: it is told so (the exit screenshot).
        if (seconds > 0 && Time::time + Time::deltaTime + 1e-9 >= seconds) quit_ = true;
        Step();
        // The test above guesses with the length of the previous frame; this one catches a frame
        // that turned out longer.
        if (seconds > 0 && Time::time + 1e-9 >= seconds) break;
        // While paused, the loop only looks for events about 20 times a second.
        if (paused_ && !options_.headless) SDL_Delay(50);
        // The end of a timed run is due work too: its last frame is an ordinary one.
        else if (!options_.headless && !options_.steppedClock) WaitForWork(seconds > 0 ? seconds - Time::time : kNoWork);
    }
    RunQuitPath();
    return 0;
}

void Engine::RunQuitPath() {
    if (quitPathRan_) return;
    quitPathRan_ = true;
    Engine* outer = gCurrent;
    gCurrent = this;
    // Components get OnApplicationPause(true) before OnApplicationQuit, unless the engine was
    // paused already.
    SetPaused(true);
    // A copy, since the hooks may create components and change components_ during the loop.
    std::vector<Ref<Component>> all(components_.begin(), components_.end());
    for (auto& r : all) {
        Component* c = r.get();
        if (c && c->awoken_ && c->gameObject_->activeInHierarchy()) c->OnApplicationQuit();
    }
    gCurrent = outer ? outer : this;
}

void Engine::SetFullScreen(bool on) {
    if (on && options_.windowed) {
        Log::Info("Engine :: full screen asked, the window stays (--windowed)");
        on = false;
    }
    fullScreen_ = on;
    if (renderer_ && renderer_->isWindow()) renderer_->SetFullScreen(on);
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // Makes the next AdvanceClock count the time away as one step at most.
    if (!paused) resumedFromPause_ = true;
    if (!paused && renderer_) renderer_->Invalidate();
    std::vector<Ref<Component>> all(components_.begin(), components_.end());
    for (auto& r : all) {
        Component* c = r.get();
        if (c && c->awoken_ && c->gameObject_->activeInHierarchy()) c->OnApplicationPause(paused);
    }
    for (auto& s : systems_) s->OnPause(paused);
}

bool Engine::SceneExists(const std::string& name) const {
    if (name.empty() || !Resources::IsValidKey("scenes/" + name)) return false;
    return !Resources::FindFile("scenes/" + name, {"json"}).empty();
}

bool Engine::SceneInBuild(const std::string& name) const {
    // Being listed in build.json is not enough: the scene's file must be found too.
    return std::find(buildScenes_.begin(), buildScenes_.end(), name) != buildScenes_.end() && SceneExists(name);
}

void Engine::RequestLoad(const std::string& name, bool additive, std::shared_ptr<AsyncOperation> op) {
    // Two loads asked in one frame: the last one wins.
    if (pendingLoad_ && pendingLoad_->op) pendingLoad_->op->isDone = true;
    pendingLoad_ = PendingLoad{name, additive, std::move(op)};
}

bool Engine::LoadScene(const std::string& name, bool additive) {
    if (inFrame_) {
        // From inside a frame the caller may belong to the scene being replaced.
        RequestLoad(name, additive);
        // Says only that the scene file exists. The load itself runs at the end of Step and can
        // still fail.
        return SceneExists(name);
    }
    // Loading at once drops any request that was still waiting.
    pendingLoad_.reset();
    DoLoad(name, additive);
    return active_ && active_->name == name;
}

void Engine::UnloadScene(Scene* scene) {
    // Walks a copy, so that hooks and Detach may change scene->roots. The hooks run here, but the
    // memory is freed by the caller's Sweep.
    for (GameObject* root : std::vector<GameObject*>(scene->roots)) {
        if (root->alive()) MarkForDestroy(root);
        doomed_.erase(std::remove(doomed_.begin(), doomed_.end(), root), doomed_.end());
        DestroyHooks(root);
        root->transform()->Detach();
        detached_.push_back(root);
    }
    scene->roots.clear();
}

bool Engine::DoLoad(const std::string& name, bool additive) {
    if (!SceneExists(name)) {
        Log::Error("Engine :: Scene '" + name +
                   "' couldn't be loaded because it is not a scene of the build (no assets/scenes/" + name + ".json)");
        return false;
    }
    std::string key = "scenes/" + name;
    std::string file = Resources::FindFile(key, {"json"});
    auto doc = Template::LoadFile(file);
    if (!doc) {
        Log::Error("Engine :: Scene '" + name + "' is not a valid scene file: " + file);
        return false;
    }
    // The new scene is built completely before the old one is touched, so a missing or bad file
    // leaves the current scene running.
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->key = key;
    std::vector<GameObject*> built;
    if (!SceneLoader::BuildScene(doc->root(), file, *scene, built, !additive)) {
        Log::Error("Engine :: Scene '" + name + "' was not loaded");
        return false;
    }
    if (!additive) {
        // Systems are told while the old objects still exist.
        for (auto& s : systems_) s->OnSceneUnloading();
        for (auto& s : loaded_) UnloadScene(s.get());
        loaded_.clear();
        active_ = nullptr;
        // The old objects are gone before the new ones are activated, so the two sets never run
        // side by side in a replacing load.
        Sweep();
    }
    Scene* raw = scene.get();
    // Objects built while the old scene was loaded point at the scene record we keep.
    loaded_.push_back(std::move(scene));
    // An additive load leaves the active scene as it is, unless there is none.
    if (!additive || !active_) active_ = raw;
    // Comes after the scene is in loaded_ and active_ is set, so code run by the activation finds
    // it in place. The systems are told last, with the objects already active.
    SceneLoader::Activate(raw->roots, built);
    for (auto& s : systems_) s->OnSceneLoaded(*raw);
    if (renderer_) renderer_->Invalidate();
    Log::Info("Engine :: loaded scene " + name + (additive ? " (additive)" : ""));
    return true;
}

}  // namespace vl
