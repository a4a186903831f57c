/*
 * Drives the mole with a small state machine in Update: currentStatus 1 is the normal drag, 2 a
 * dive through a hole, 3 the end of the stroke. isOnTrackFunc sets the status from the track
 * points inside theBounds, and the next Update starts the matching routine. stopAll freezes Update
 * meanwhile, so a routine after which the stroke goes on must clear it itself. createHolders sets
 * a checkpoint (nearest track point, rotation, circle, new trail segment), and UndoPosition
 * returns to it after a slip. LoadTracks has to run before createHolders, which searches the
 * loaded points.
 */
#include "exercises/tracing/taupeAni.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "exercises/tracing/DrawLetterController.h"
#include "exercises/tracing/TracingPieces.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"

using namespace vl;

void taupeAni::Describe(Describer<taupeAni>& d) {
    d.field("anim", &taupeAni::anim);
    d.field("Circle", &taupeAni::Circle);
    d.field("CirclePos", &taupeAni::CirclePos);
    d.field("LineRendererObj", &taupeAni::LineRendererObj);
    d.field("ObjectsHolder", &taupeAni::ObjectsHolder);
    d.field("turnLightOn", &taupeAni::turnLightOn);
    d.field("AudioFX", &taupeAni::AudioFX);
    d.message("CleanScreen", &taupeAni::CleanScreen);
}
VL_COMPONENT(taupeAni)

Vector2 taupeAni::Scale() const {
    // Takes the direct parent's scale only, or 1 without a parent. Catch box, circles and trail
    // widths are multiplied by it, so they keep their proportions when the parent is resized.
    Transform* p = transform()->parent();
    Vector3 s = p ? p->localScale() : Vector3{1, 1, 1};
    return {s.x, s.y};
}

void taupeAni::SetLight(bool on) {
    if (turnLightOn) turnLightOn->SetEnabled(on);
}

void taupeAni::Start() {
    if (!anim) anim = GetComponent<Animator>();
    if (!ObjectsHolder && transform()->parent()) ObjectsHolder = transform()->parent()->Find("ObjectsHolder");
    SetLight(false);
    if (GameObject* ps = GameObject::Find("ParticleSystemUnique")) dust = ps->GetComponent<ParticleSystem>();
    currentStatus = 1;
    Vector2 s = Scale();
    theBounds = Bounds(transform()->position(), Vector3{0.36f * s.x, 0.36f * s.y, 1.08f});
    touchedGameAreas.clear();

    auto atlas = Resources::Load<SpriteAtlas>("Sprites/AtlasMoleGame");
    std::vector<std::shared_ptr<Material>> lit;
    if (Transform* parent = transform()->parent())
        for (Transform* g : parent->children()) {
            // Only stroke 1 turns yellow and blinks at the start; the other strokes just have
            // their worms switched off.
            int n = StrokeNumber(g->gameObject()->name());
            if (n < 0) continue;
            for (Transform* c : g->children()) {
                GameObject* o = c->gameObject();
                if (n == 1) {
                    auto* r = o->GetComponent<SpriteRenderer>();
                    if (o->name() == "worm" || !r || !r->sprite()) continue;
                    if (auto sp = atlas ? atlas->GetSprite(r->spriteName() + "_yellow") : nullptr) r->SetSprite(sp);
                    lit.push_back(r->material());
                } else if (o->name() == "worm") {
                    o->SetActive(false);
                }
            }
        }
    StartRoutine(BlinkMaterials(std::move(lit)), "BlinkPath");
    LoadTracks();
    createHolders();
}

// tracks[i] is the position of trackObjects[i] at load time. isOnTrackFunc pairs the two by index,
// so they must be filled together.
void taupeAni::LoadTracks() {
    trackObjects.clear();
    tracks.clear();
    for (GameObject* o : GameObject::FindGameObjectsWithTag("GameArea")) {
        trackObjects.emplace_back(o);
        tracks.push_back(o->transform()->position());
    }
}

// Squared distances are enough to rank the points. Of two equally near points the first wins, and
// with no points LastPosition keeps its old value.
void taupeAni::FindClosest() {
    Vector3 p = transform()->position();
    float best = std::numeric_limits<float>::max();
    for (const Vector3& t : tracks) {
        Vector3 d = t - p;
        float sq = d.x * d.x + d.y * d.y + d.z * d.z;
        if (sq < best) {
            best = sq;
            LastPosition = t;
        }
    }
}

float taupeAni::GetCurrentPctGameArea() const {
    if (trackObjects.empty()) return 0;
    return static_cast<float>(touchedGameAreas.size()) / static_cast<float>(trackObjects.size()) * 100.f;
}

void taupeAni::LeaveCircle() {
    if (!Circle || !CirclePos) return;
    Vector3 at = CirclePos->position();
    GameObject* c = Object::Instantiate(*Circle, Vector3{at.x, at.y, 0});
    c->transform()->SetRotation(CirclePos->rotation());
    float k = 0.05f * Scale().x;
    c->transform()->SetLocalScale({k, k, k});
    if (ObjectsHolder) c->transform()->SetParent(ObjectsHolder.get(), true);
    CircleHolder = c;
}

// Sets a checkpoint: the old segment is ended at the mole's current spot and a new one starts
// there, so the trail has no gap. The old one is remembered because UndoPosition may have to pull
// its end back.
void taupeAni::createHolders() {
    LeaveCircle();
    FindClosest();
    LastRotation = transform()->rotation();
    Vector3 at = CirclePos ? CirclePos->position() : transform()->position();
    at.z = 0;
    if (LineRendererHolder) {
        oldLineRendererHolder = LineRendererHolder;
        if (auto* l = LineRendererHolder->GetComponent<LineRendererPref>()) l->SetLastPos(at);
    }
    if (!LineRendererObj) return;
    GameObject* seg = Object::Instantiate(*LineRendererObj, at);
    seg->transform()->SetRotation(transform()->rotation());
    if (ObjectsHolder) seg->transform()->SetParent(ObjectsHolder.get(), true);
    Vector3 ls = seg->transform()->localScale();
    seg->transform()->SetLocalScale({ls.x, ls.y, 0});
    LineRendererHolder = seg;
    if (auto* l = seg->GetComponent<LineRendererPref>()) {
        // The widths are scaled before the first point is added, on this instance only.
        l->startWidth *= Scale().x;
        l->endWidth *= Scale().x;
        l->UpdateLine(at);
    }
}

// Goes through the points in load order and stops early only at a hole or an accepted Finish.
// isOnTrack becomes false when no point lies in the box, which Update treats as a slip during a
// drag.
void taupeAni::isOnTrackFunc() {
    bool caught = false;
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (!theBounds.Contains(tracks[i])) continue;
        GameObject* point = trackObjects[i].get();
        if (!point) continue;
        Vector3 p = transform()->position();
        // The mole takes its depth from the point it touches, offset by 0.1, while x and y stay as
        // dragged.
        transform()->SetPosition({p.x, p.y, point->transform()->position().z - 0.1f});
        caught = true;
        if (std::none_of(touchedGameAreas.begin(), touchedGameAreas.end(),
                         [&](const Ref<GameObject>& g) { return g.get() == point; }))
            touchedGameAreas.emplace_back(point);
        // The Finish point was added just above and counts itself. The limit is strict: 10 of 11
        // points (90.9 %) end the stroke, 9 of 10 (90 %) do not, and the mole then simply stays in
        // status 1.
        if (point->name() == "Finish" && GetCurrentPctGameArea() > 90.f) {
            if (LineRendererHolder && CirclePos)
                if (auto* l = LineRendererHolder->GetComponent<LineRendererPref>()) {
                    Vector3 c = CirclePos->position();
                    l->UpdateLine({c.x, c.y, 0});
                }
            SetLight(false);
            LineRendererHolder = nullptr;
            oldLineRendererHolder = nullptr;
            currentStatus = 3;
            break;
        }
        if (point->name() == "hole") {
            SetLight(false);
            LineRendererHolder = nullptr;
            oldLineRendererHolder = nullptr;
            // The mole comes out at the hole's first child, or at the hole itself when it has
            // none.
            appearBack = point->transform()->childCount() > 0 ? point->transform()->GetChild(0) : point->transform();
            usedHole_ = point;
            currentStatus = 2;
            break;
        }
        currentStatus = 1;
    }
    isOnTrack = caught;
}

// Subtracting 90 makes an upward move 0 degrees and a move to the right -90. For (2, 1) the angle
// is 26.6 - 90 = -63.4; fmod keeps the sign and gives -18.4, so the result is -45.
float taupeAni::AngleFor(float horizontal, float vertical) {
    float a = std::atan2(vertical, horizontal) * 57.29578f - 90.f;
    return a - std::fmod(a, 22.5f);
}

void taupeAni::Update() {
    if (stopAll) return;
    if (currentStatus == 3) {
        finished();
        stopAll = true;
    } else if (currentStatus == 2) {
        StartRoutine(holeFunc(), "holeFunc");
        stopAll = true;
    }
    // This tests the box built in the previous frame; the box is rebuilt at the mole's position
    // just below.
    if (currentStatus != 3) isOnTrackFunc();
    Vector2 s = Scale();
    theBounds = Bounds(transform()->position(), Vector3{0.36f * s.x, 0.36f * s.y, 1.08f});

    Camera* cam = Camera::main();
    if (Input::GetMouseButtonDown(0) && cam && !stopAll) {
        RaycastHit hit;
        if (Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit) && hit.collider &&
            hit.collider->CompareTag("Taupe") && hit.gameObject() == gameObject()) {
            createHolders();
            taupeClicked = true;
            if (anim) anim->SetBool("walk", true);
        }
    }
    if (taupeClicked && !stopAll) {
        if (!isOnTrack) {
            StartRoutine(StopAllFunc(), "StopAllFunc");
        } else {
            auto* audio = GetComponent<AudioSource>();
            // Starting the sound only when nothing plays keeps it from restarting in every frame
            // of the drag.
            if (audio && !audio->isPlaying() && !AudioFX.empty() && AudioFX[0]) {
                audio->clip = AudioFX[0];
                audio->spatialBlend = 0;
                audio->Play();
            }
            SetLight(true);
            if (dust) {
                dust->transform()->SetPosition(transform()->position());
                dust->Emit(10);
            }
            // The ray's origin serves as the target in x and y, which is the spot under the
            // pointer when the camera is orthographic.
            if (cam) CurrentPoint = cam->ScreenPointToRay(Input::mousePosition()).origin;
            Vector3 p = transform()->position();
            Vector3 d = p - LastPosition;
            // A new checkpoint follows once the mole is more than 0.3 from the last one, so a slip
            // costs only a short piece of trail.
            if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > 0.3f) createHolders();
            // Closes a share of the gap to the pointer: about a sixth per frame at 60 frames a
            // second. The cap at 1 stops a long frame from overshooting.
            float k = std::min(1.f, 10.f * Time::deltaTime);
            Vector3 np{p.x + (CurrentPoint.x - p.x) * k, p.y + (CurrentPoint.y - p.y) * k, p.z};
            transform()->SetPosition(np);
            float h = Input::GetAxis("Mouse X"), v = Input::GetAxis("Mouse Y");
            // Without a pointer move the angle would come out as -90, so the mole keeps its
            // rotation instead.
            if (h != 0 || v != 0) transform()->SetEulerAngles({0, 0, AngleFor(h, v)});
            if (LineRendererHolder)
                if (auto* l = LineRendererHolder->GetComponent<LineRendererPref>()) l->UpdateLine({np.x, np.y, 0});
        }
    }
    if (Input::GetMouseButtonUp(0) && taupeClicked) {
        taupeClicked = false;
        SetLight(false);
        if (anim) anim->SetBool("walk", false);
    }
}

Routine taupeAni::StopAllFunc() {
    stopAll = true;
    if (anim) anim->SetBool("walk", false);
    DrawLetterController::wrongAnswer = true;
    SetLight(false);
    co_await Wait(2);
    UndoPosition();
    // Update returns early while stopAll is set and misses a release of the button, so the drag is
    // dropped here. The child has to press the mole again.
    taupeClicked = false;
    isOnTrack = true;
    stopAll = false;
}

// Removes the newest segment and circle and puts the mole back on the checkpoint, keeping its
// current depth. The segment before it is then ended at that same point so that the trail meets
// the mole.
void taupeAni::UndoPosition() {
    Vector3 z = transform()->position();
    transform()->SetPosition({LastPosition.x, LastPosition.y, z.z});
    transform()->SetRotation(LastRotation);
    if (LineRendererHolder) Object::Destroy(LineRendererHolder.get());
    if (CircleHolder) Object::Destroy(CircleHolder.get());
    LineRendererHolder = nullptr;
    CircleHolder = nullptr;
    if (oldLineRendererHolder)
        if (auto* l = oldLineRendererHolder->GetComponent<LineRendererPref>()) l->SetLastPos({LastPosition.x, LastPosition.y, 0});
}

Routine taupeAni::holeFunc() {
    LeaveCircle();
    taupeClicked = false;
    if (anim) anim->SetBool("walk", false);
    StartRoutine(PlayOneShot("in"), "PlayOneShot");
    SetLight(false);
    auto* audio = GetComponent<AudioSource>();
    if (audio && AudioFX.size() > 1 && AudioFX[1]) audio->PlayOneShot(AudioFX[1]);
    co_await Wait(0.5f);
    if (appearBack) {
        transform()->SetPosition(appearBack->position());
        transform()->SetRotation(appearBack->rotation());
    }
    Vector2 s = Scale();
    // Update tests the box before rebuilding it, so it must already be at the exit when stopAll is
    // cleared.
    theBounds = Bounds(transform()->position(), Vector3{0.36f * s.x, 0.36f * s.y, 1.08f});
    StartRoutine(PlayOneShot("out"), "PlayOneShot");
    co_await Wait(1);
    // A passed hole closes behind the mole: where the next stroke starts at
    // (or crosses) the hole, it would otherwise swallow the mole again and again.
    if (GameObject* hole = usedHole_.get()) {
        std::erase_if(touchedGameAreas, [&](const Ref<GameObject>& g) { return g.get() == hole; });
        hole->SetActive(false);
    }
    usedHole_ = nullptr;
    LoadTracks();
    stopAll = false;
    // Left at 2, the status would make the next Update start the dive again.
    currentStatus = 1;
}

void taupeAni::finished() { StartRoutine(finishNumber(), "finishNumber"); }

Routine taupeAni::finishNumber() {
    taupeClicked = false;
    SetLight(false);
    if (anim) anim->SetBool("walk", false);
    StartRoutine(PlayOneShot("in"), "PlayOneShot");
    LeaveCircle();
    auto* audio = GetComponent<AudioSource>();
    if (audio && AudioFX.size() > 2 && AudioFX[2]) audio->PlayOneShot(AudioFX[2]);
    co_await Wait(1);
    // The dive may still play: look again at each step, and report after
    // kMaxDiveWait at most, whatever the animator says.
    for (float waited = 1; waited < kMaxDiveWait; waited += 0.5f) {
        if (!anim || !anim->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.MoleIn")) break;
        co_await Wait(0.5f);
    }
    // stopAll stays set on this path: the mole reports and is destroyed, while trail pieces under
    // ObjectsHolder remain until CleanScreen.
    DrawLetterController::numberOK = true;
    Object::Destroy(gameObject());
}

// Holds the animator flag for one frame, so that it acts as a trigger and does not stay set.
Routine taupeAni::PlayOneShot(std::string paramName) {
    if (anim) anim->SetBool(paramName, true);
    co_await NextFrame();
    if (anim) anim->SetBool(paramName, false);
}

void taupeAni::CleanScreen() {
    if (!ObjectsHolder) return;
    for (Transform* c : ObjectsHolder->children()) Object::Destroy(c->gameObject());
}
