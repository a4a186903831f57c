/*
 * Collects input events in queues and turns them into the state of one frame. An injected event
 * waits in pending_ until Flush passes it to SDL; OnEvent puts what SDL delivers into queue_, and
 * OnInput applies that queue through Apply. Two sets of lists limit what one frame takes: the
 * pushed ones in Flush and the changed ones in Apply. OnInput clears both before it reads the
 * queue, so events held back earlier get their turn. Both queues stop at the first event that must
 * wait, which keeps the order of events across devices.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/input/Screen.h"

namespace vl {
namespace {

CommandLineFlag gDeviceFlag("device", 1, "TYPE  the device type the game sees: desktop (default) or handheld");

// Several SDL keys can share one KeyCode: the back key counts as Escape and the keypad's Enter as
// Return. A key not listed gives None, which Apply drops.
KeyCode FromSdlKey(const SDL_Keysym& k) {
    if (k.scancode == SDL_SCANCODE_AC_BACK) return KeyCode::Escape;
    switch (k.sym) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        default: return KeyCode::None;
    }
}

// The way back from FromSdlKey, with one SDL key for each code. A code not listed becomes
// SDLK_UNKNOWN, which FromSdlKey turns into None, so injecting it changes no state.
SDL_Keycode ToSdlKey(KeyCode k) {
    switch (k) {
        case KeyCode::Escape: return SDLK_ESCAPE;
        case KeyCode::LeftArrow: return SDLK_LEFT;
        case KeyCode::RightArrow: return SDLK_RIGHT;
        case KeyCode::UpArrow: return SDLK_UP;
        case KeyCode::DownArrow: return SDLK_DOWN;
        case KeyCode::Space: return SDLK_SPACE;
        case KeyCode::Return: return SDLK_RETURN;
        case KeyCode::Backspace: return SDLK_BACKSPACE;
        case KeyCode::Tab: return SDLK_TAB;
        case KeyCode::Delete: return SDLK_DELETE;
        default: return SDLK_UNKNOWN;
    }
}

// Leftovers of an earlier engine must not reach this one.
void DropQueuedInput() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        // SDL_FlushEvents drops an inclusive range of event types, so this also covers key
        // releases and text editing, and the next two lines cover mouse buttons and finger
        // releases.
        SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
        SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
        SDL_FlushEvents(SDL_FINGERDOWN, SDL_FINGERMOTION);
    }
}

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    DropQueuedInput();
    auto it = engine.options().flags.find("device");
    // Only the exact word "handheld" has an effect; with another value the device type stays as it
    // was.
    if (it != engine.options().flags.end() && !it->second.empty() && it->second[0] == "handheld")
        Input::SetDeviceType(DeviceType::Handheld);
}

InputSystem::~InputSystem() { DropQueuedInput(); }

void InputSystem::Inject(const SDL_Event& e) {
    // Goes behind the events already waiting, so an injected release can't overtake its own press.
    pending_.push_back(e);
    Flush();
}

// Hands over waiting events until one would be a second change of the same finger, button or key.
// With a press and a release of one key injected together, the press goes out, the release finds
// the key in pushedKeys_ and stops the loop, and it leaves on a Flush after OnInput has cleared
// that list.
void InputSystem::Flush() {
    bool sdl = SDL_WasInit(SDL_INIT_EVENTS) != 0;
    while (!pending_.empty()) {
        const SDL_Event& e = pending_.front();
        bool ok = true;
        switch (e.type) {
            case SDL_FINGERDOWN: case SDL_FINGERUP: {
                ok = !pushedFingers_.count(e.tfinger.fingerId);
                if (ok) pushedFingers_[e.tfinger.fingerId] = e.type;
                // A finger's release counts here as well as a button's, because the primary finger
                // also drives the mouse.
                if (ok && e.type == SDL_FINGERUP) pushedRelease_ = true;
                break;
            }
            case SDL_FINGERMOTION: {
                auto it = pushedFingers_.find(e.tfinger.fingerId);
                // Moves may follow their finger's press within a frame, but not its release.
                ok = it == pushedFingers_.end() || it->second != SDL_FINGERUP;
                break;
            }
            case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP:
                ok = std::find(pushedButtons_.begin(), pushedButtons_.end(), e.button.button) == pushedButtons_.end();
                if (ok) pushedButtons_.push_back(e.button.button);
                if (ok && e.type == SDL_MOUSEBUTTONUP) pushedRelease_ = true;
                break;
            case SDL_MOUSEMOTION:
                // A move after a release would move where the release happened.
                ok = !pushedRelease_;
                break;
            case SDL_KEYDOWN: case SDL_KEYUP:
                ok = std::find(pushedKeys_.begin(), pushedKeys_.end(), e.key.keysym.sym) == pushedKeys_.end();
                if (ok) pushedKeys_.push_back(e.key.keysym.sym);
                break;
            default: break;
        }
        if (!ok) break;
        // Copied first, since pop_front destroys the element that e refers to. SDL_PushEvent
        // returns 1 only on success, so an event that SDL filters out or fails to queue goes into
        // queue_ as well.
        SDL_Event copy = e;
        pending_.pop_front();
        // Without SDL's queue (no event system), straight to ours.
        if (!sdl || SDL_PushEvent(&copy) != 1) queue_.push_back(copy);
    }
}

void InputSystem::OnEndOfFrame() { Flush(); }

InputSystem* InputSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<InputSystem>() : nullptr;
}

// SDL counts y from the top, the game from the bottom: on a screen 600 high, y = 100 becomes 500.
Vector2 InputSystem::FromSdl(float x, float y) const { return {x, static_cast<float>(Screen::height()) - y}; }

// SDL reports touches as fractions of the window with y from the top, and Apply reverses this. On
// an 800 by 600 screen the point (200, 150) travels as (0.25, 0.75) and comes back as (200, 150).
// Canceled is sent as a finger release, so it arrives as Ended; Stationary is sent as a move.
void InputSystem::InjectTouch(int fingerId, TouchPhase phase, const Vector2& position) {
    SDL_Event e{};
    e.type = phase == TouchPhase::Began ? SDL_FINGERDOWN
             : (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) ? SDL_FINGERUP
                                                                             : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = position.x / static_cast<float>(Screen::width());
    e.tfinger.y = 1.f - position.y / static_cast<float>(Screen::height());
    e.tfinger.pressure = 1;
    Inject(e);
}

void InputSystem::InjectMouseMove(const Vector2& position) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // Must differ from SDL_TOUCH_MOUSEID, or Apply would take the move for SDL's copy of a touch
    // and drop it.
    e.motion.which = 0;
    e.motion.x = static_cast<Sint32>(std::lround(position.x));
    e.motion.y = static_cast<Sint32>(std::lround(static_cast<float>(Screen::height()) - position.y));
    Inject(e);
}

void InputSystem::InjectMouseButton(int button, bool down, const Vector2& position) {
    // The move goes first, so listeners see the pointer in place before the button changes. If a
    // release has already been pushed this frame, the move waits and the button event waits behind
    // it.
    InjectMouseMove(position);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = 0;
    e.button.button = static_cast<Uint8>(button == 0 ? SDL_BUTTON_LEFT : button == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(std::lround(position.x));
    e.button.y = static_cast<Sint32>(std::lround(static_cast<float>(Screen::height()) - position.y));
    Inject(e);
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = ToSdlKey(key);
    // FromSdlKey looks at the scancode before the key symbol, so both are filled in to agree.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    Inject(e);
}

void InputSystem::InjectText(const std::string& utf8) {
    // SDL hands text over in pieces of at most 31 bytes, cut between characters.
    size_t i = 0;
    while (i < utf8.size()) {
        // Starts from the largest piece and steps back while the byte after it continues a UTF-8
        // character. With 30 ASCII letters and then a two-byte character, n starts at 31, falls to
        // 30, and the whole character opens the next piece.
        size_t n = std::min<size_t>(utf8.size() - i, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        while (n > 0 && i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) --n;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, utf8.data() + i, n);
        Inject(e);
        i += n;
    }
}

void InputSystem::OnEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP:
        case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION:
        case SDL_KEYDOWN: case SDL_KEYUP: case SDL_TEXTINPUT:
            // Only stored here; the visible state changes in OnInput, so it stays the same for the
            // rest of the frame.
            queue_.push_back(e);
            break;
        default: break;
    }
}

// Takes the id given by AssignFinger, not SDL's. The pointer is good only until touches next grows
// or shrinks.
Touch* InputSystem::FindTouch(int id) {
    for (auto& t : touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

int InputSystem::AssignFinger(SDL_FingerID sdlId) {
    auto it = fingers_.find(sdlId);
    if (it != fingers_.end()) return it->second;
    auto used = [&](int id) {
        return std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second == id; });
    };
    // Small device ids are kept (injected fingers keep theirs); others get the lowest free id.
    int id = sdlId >= 0 && sdlId < 64 && !used(static_cast<int>(sdlId)) ? static_cast<int>(sdlId) : 0;
    // With ids 0 and 1 taken, SDL's finger 500 starts at 0 and steps up to 2, while SDL's finger 3
    // keeps 3.
    if (id != sdlId)
        while (used(id)) ++id;
    // Stays until the finger's release erases it in Apply, so every move in between finds the same
    // id.
    fingers_[sdlId] = id;
    return id;
}

// Lets the primary finger act as the left mouse button. Noting button 0 as changed makes a real
// mouse press or release in the same frame wait for the next one.
void InputSystem::MouseFromPrimary(const Touch& t, bool down, bool up) {
    mouse = t.position;
    if (down) {
        buttonDown[0] = true;
        buttonHeld[0] = true;
        changedButtons_.push_back(0);
    }
    if (up) {
        buttonUp[0] = true;
        buttonHeld[0] = false;
        changedButtons_.push_back(0);
    }
}

// False when the event must wait for the next frame.
bool InputSystem::Apply(const SDL_Event& e) {
    // An ignored event also returns true, so that OnInput removes it; false leaves it at the front
    // of the queue and holds back everything behind it.
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // we make our own from touches
            if (Contains(changedButtons_, 0) && !buttonHeld[0]) return false;  // a move after this frame's release
            mouse = FromSdl(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            mouseSeen = true;
            return true;
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b < 0) return true;
            if (Contains(changedButtons_, b)) return false;
            // Noted before the check for a repeated state, so even a repeated press uses up this
            // button's one change for the frame.
            changedButtons_.push_back(b);
            mouse = FromSdl(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouseSeen = true;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == buttonHeld[b]) return true;  // a repeated state changes nothing
            (down ? buttonDown : buttonUp)[b] = true;
            buttonHeld[b] = down;
            return true;
        }
        case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: {
            Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                      (1.f - e.tfinger.y) * static_cast<float>(Screen::height())};
            auto known = fingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (known != fingers_.end()) {
                    // A press for a finger that already changed this frame waits; otherwise it is
                    // a duplicate and is dropped.
                    if (Contains(changedFingers_, known->second)) return false;
                    return true;  // already down
                }
                // This finger would become the primary one and press button 0, which has already
                // changed this frame, so it waits.
                if (primaryFinger_ < 0 && Contains(changedButtons_, 0)) return false;
                int id = AssignFinger(e.tfinger.fingerId);
                changedFingers_.push_back(id);
                touches.push_back({id, p, {}, TouchPhase::Began, 1});
                // Only a new press can take the primary role. When the primary finger lifts while
                // others are down, none of them takes over the mouse.
                if (primaryFinger_ < 0) {
                    primaryFinger_ = id;
                    MouseFromPrimary(touches.back(), true, false);
                }
                return true;
            }
            if (known == fingers_.end()) return true;  // a finger we never saw go down
            int id = known->second;
            Touch* t = FindTouch(id);
            if (!t) return true;
            // A release waits if the finger went down this frame, so the game sees Began for a
            // full frame before Ended. A move after the press is still taken.
            if (Contains(changedFingers_, id) && (e.type == SDL_FINGERUP || t->phase == TouchPhase::Ended)) return false;
            if (e.type == SDL_FINGERUP && id == primaryFinger_ && Contains(changedButtons_, 0)) return false;
            // Adds up over the frame and needs the old position, so it comes before the
            // assignment: x going from 10 to 14 to 17 gives 4 + 3 = 7.
            t->deltaPosition += p - t->position;
            t->position = p;
            if (e.type == SDL_FINGERUP) {
                t->phase = TouchPhase::Ended;
                changedFingers_.push_back(id);
                // Frees the id at once, while the touch itself stays in touches as Ended until the
                // next OnInput.
                fingers_.erase(known);
                if (id == primaryFinger_) {
                    MouseFromPrimary(*t, false, true);
                    primaryFinger_ = -1;
                }
            } else {
                // Began outlasts a move in the same frame; otherwise the game would miss the
                // press.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                if (id == primaryFinger_) mouse = p;
            }
            return true;
        }
        case SDL_KEYDOWN: case SDL_KEYUP: {
            if (e.key.repeat) return true;
            KeyCode k = FromSdlKey(e.key.keysym);
            if (k == KeyCode::None) return true;
            // Compares the mapped code, so Return and the keypad's Enter share one change per
            // frame.
            if (std::find(changedKeys_.begin(), changedKeys_.end(), k) != changedKeys_.end()) return false;
            bool down = e.type == SDL_KEYDOWN;
            // A key not seen before reads as not held, so a release without a press is dropped
            // and, unlike a repeated button state, does not use up the key's change.
            if (keyHeld[k] == down) return true;
            changedKeys_.push_back(k);
            (down ? keyDown : keyUp)[k] = true;
            keyHeld[k] = down;
            return true;
        }
        case SDL_TEXTINPUT:
            // Pieces heard in one frame are joined, which puts together again what InjectText had
            // to split.
            text += e.text.text;
            return true;
        default: return true;
    }
}

void InputSystem::OnInput() {
    // Last frame's ended fingers leave; the others stand still until they move.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                  touches.end());
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    buttonDown.fill(false);
    buttonUp.fill(false);
    keyDown.clear();
    keyUp.clear();
    text.clear();
    // These lists must be empty before the queue is read, or an event held back last frame would
    // be refused again.
    changedFingers_.clear();
    changedButtons_.clear();
    changedKeys_.clear();
    // Taken before any event is applied, so mouseDelta covers all of this frame's moves together.
    lastMouse_ = mouse;
    // What was pushed before this frame's events were read has been heard.
    pushedFingers_.clear();
    pushedButtons_.clear();
    pushedKeys_.clear();
    pushedRelease_ = false;
    while (!queue_.empty()) {
        // A button pressed and released between two frames shows as down and held in this one; the
        // release stays queued and shows as up in the next.
        if (!Apply(queue_.front())) break;
        queue_.pop_front();
    }
    mouseDelta = mouse - lastMouse_;
}

double InputSystem::SecondsUntilWork() const {
    bool held = !touches.empty() || buttonHeld[0] || buttonHeld[1] || buttonHeld[2];
    // Released keys stay in the map with the value false, so the values have to be checked, not
    // whether the map is empty.
    for (const auto& [k, down] : keyHeld) held = held || down;
    // Down and Up flags, text and the mouse delta last one frame, so another OnInput is needed to
    // clear them even when nothing is held.
    bool changed = !changedFingers_.empty() || !changedButtons_.empty() || !changedKeys_.empty() || !text.empty() ||
                   mouseDelta.x != 0 || mouseDelta.y != 0;
    return held || changed || pending() > 0 ? 0 : kNoWork;
}

VL_ENGINE_SYSTEM(InputSystem, 10)

}  // namespace vl
