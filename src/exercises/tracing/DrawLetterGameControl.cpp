/*
 * Runs the letter board and the passage to and from the tracing view. Start places the camera,
 * removes unusable signs and hangs the stars. A tap found in Update sets isOK, which shuts out
 * further taps, hands the sign's letter to moleGame and starts StartMoleGame. That routine moves
 * the camera by changing positions, the index into cameraPositions that Update follows, and then
 * calls StartNow. InitExercise undoes all this when the tracing view goes back.
 */
#include "exercises/tracing/DrawLetterGameControl.h"

#include <algorithm>
#include <cctype>

#include "exercises/tracing/DrawLetterController.h"
#include "learner/AccountManager.h"
#include "learner/KidData.h"
#include "learner/KidState.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "services/ContentManager.h"

using namespace vl;

// Update copies word into DrawLetterController::stage, where its case selects the template of the
// first stage.
void SelectLetterEx3::Describe(Describer<SelectLetterEx3>& d) { d.field("word", &SelectLetterEx3::word); }
VL_COMPONENT(SelectLetterEx3)

void DrawLetterGameControl::Describe(Describer<DrawLetterGameControl>& d) {
    d.field("cameraPositions", &DrawLetterGameControl::cameraPositions);
    d.field("moleGame", &DrawLetterGameControl::moleGame);
    d.field("camera", &DrawLetterGameControl::camera);
    d.field("positions", &DrawLetterGameControl::positions);
    d.field("letters", &DrawLetterGameControl::letters);
    d.field("finalLetters", &DrawLetterGameControl::finalLetters);
    d.field("letterBackButton", &DrawLetterGameControl::letterBackButton);
    // ExerciseController::ExerciseEnd sends this name as text, so the string must stay as it is.
    d.message("InitExercise", &DrawLetterGameControl::InitExercise);
    d.message("SetStars", &DrawLetterGameControl::SetStars);
}
VL_COMPONENT(DrawLetterGameControl)

namespace {
// An index outside the list, or an empty entry, gives null, and the callers then leave the camera
// target alone.
Transform* CameraAnchor(const std::vector<Ref<Transform>>& anchors, int i) {
    if (i < 0 || i >= static_cast<int>(anchors.size())) return nullptr;
    return anchors[static_cast<size_t>(i)].get();
}
}  // namespace

void DrawLetterGameControl::Start() {
    isOK = false;
    // The camera jumps to its anchor here; later changes of positions glide in Update.
    if (camera)
        if (Transform* a = CameraAnchor(cameraPositions, positions)) camera->transform()->SetPosition(a->position());
    verifyLetters();
    SetStars();
}

// Keeps a sign if its word contains a capital from A to Z. The list letters are raised to capitals
// but the word is not, so "B" stays while "b", an empty word or a child without SelectLetterEx3 is
// destroyed.
void DrawLetterGameControl::verifyLetters() {
    mLettersList.clear();
    for (char c = 'a'; c <= 'z'; ++c) mLettersList.emplace_back(1, c);
    if (!letters) return;
    for (Transform* t : letters->transform()->children()) {
        auto* sign = t->gameObject()->GetComponent<SelectLetterEx3>();
        bool keep = sign && std::any_of(mLettersList.begin(), mLettersList.end(), [&](const std::string& l) {
                        return sign->word.find(static_cast<char>(std::toupper(static_cast<unsigned char>(l[0])))) !=
                               std::string::npos;
                    });
        if (!keep) Object::Destroy(t->gameObject());
    }
}

void DrawLetterGameControl::SetStars() {
    // Without a current child no letter is anybody's yet.
    KidDataPtr kid = AccountManager::Shared().CurrentKid();
    if (!kid || kid->state->lettersAlreadyDrawn.empty() || !letters) return;
    const auto& drawn = kid->state->lettersAlreadyDrawn;
    for (Transform* t : letters->transform()->children()) {
        auto* sign = t->gameObject()->GetComponent<SelectLetterEx3>();
        // Signs destroyed by verifyLetters in this same frame are still listed, so they are passed
        // over here.
        if (!sign || !t->gameObject()->alive()) continue;
        std::string lower = sign->word;
        // Finished letters are stored small while the signs carry capitals: "B" must become "b" to
        // be found.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (std::find(drawn.begin(), drawn.end(), lower) == drawn.end()) continue;
        Transform* panel = t->Find("pancarte");
        // This runs again on each return to the board, so a panel that has its star is skipped.
        // The test relies on the name that a copy of Prefabs/Star receives.
        if (!panel || panel->Find("Star(Clone)")) continue;
        auto star = Resources::Load<Template>("Prefabs/Star");
        if (!star) return;
        GameObject* s = Object::Instantiate(*star, panel->gameObject());
        s->transform()->SetLocalScale({1, 1, 1});
        s->transform()->SetLocalPosition({1, 1, 1});
    }
}

// Keeps the camera and back button in step with positions on each frame, then looks for a tap on a
// sign.
void DrawLetterGameControl::Update() {
    Transform* anchor = CameraAnchor(cameraPositions, positions);
    if (anchor) finalPosCamera = anchor->position();
    if (letterBackButton) letterBackButton->SetActive(positions > 0);
    if (camera) {
        Vector3 p = camera->transform()->position();
        // Covers a share of the remaining distance: at 0.02 s a frame k is 0.04, so 4% is closed.
        // The cap at 1 stops a frame longer than 0.5 s from overshooting the anchor.
        float k = std::min(1.f, 2.f * Time::deltaTime);
        camera->transform()->SetPosition(p + (finalPosCamera - p) * k);
    }
    if (isOK || !Input::GetMouseButtonDown(0) || !camera) return;
    Vector3 from = camera->ScreenToWorldPoint(Input::mousePosition());
    from.z += 1;
    RaycastHit hit;
    // The ray follows this object's forward axis for at most 30 units, so turning the object
    // changes which signs can be hit.
    if (!Physics::Raycast(from, transform()->forward(), hit, 30) || !hit.collider) return;
    GameObject* o = hit.gameObject();
    auto* sign = o->GetComponent<SelectLetterEx3>();
    if (!sign) {
        Log::Info("Touched " + o->name());
        return;
    }
    auto* anim = o->GetComponent<Animation>();
    if (anim && anim->isPlaying()) return;
    isOK = true;
    // letterPlayed remembers the sign so that InitExercise can switch its collider on again.
    hit.collider->SetEnabled(false);
    letterPlayed = o;
    if (anim) anim->Play();
    StartRoutine(PlayPopSound(), "PlayPopSound");
    // Set before StartMoleGame runs, because StartNow builds the letter from stage.
    if (moleGame) moleGame->stage = sign->word;
    startMoleGame_ = StartRoutine(StartMoleGame(), "StartMoleGame");
}

// Three pops, at 0, 0.5 and 1 s. The camera is looked up for each, since the glide may have begun
// or the main camera changed.
Routine DrawLetterGameControl::PlayPopSound() {
    auto clip = ContentManager::Shared().Load<AudioClip>("Audio/pop");
    if (!clip) co_return;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) co_await Wait(0.5f);
        Camera* cam = Camera::main();
        AudioSource::PlayClipAtPoint(clip, cam ? cam->transform()->position() : Vector3{}, 1);
    }
}

// The first 2 s leave the view on the board; the next 2 s are for the glide, which by then has
// closed about 98% of the distance at short frame times.
Routine DrawLetterGameControl::StartMoleGame() {
    co_await Wait(2);
    positions = 1;
    co_await Wait(2);
    if (moleGame) moleGame->StartNow();
}

void DrawLetterGameControl::InitExercise() {
    // A back press during the opening must not let the letter start over the board.
    if (startMoleGame_) StopRoutine(startMoleGame_);
    startMoleGame_ = {};
    if (letterPlayed) {
        if (auto* c = letterPlayed->GetComponent<Collider>()) c->SetEnabled(true);
        // Children still showing keep their place. Hidden ones return to height 0 with x and z
        // kept, so the sign can be tapped and played again.
        for (Transform* child : letterPlayed->transform()->children())
            if (!child->gameObject()->activeSelf()) {
                Vector3 lp = child->localPosition();
                child->SetLocalPosition({lp.x, 0, lp.z});
                child->gameObject()->SetActive(true);
            }
    }
    if (finalLetters) finalLetters->SetActive(false);
    // Index 0 sends the camera back to the board, and clearing isOK lets signs be tapped again.
    positions = 0;
    isOK = false;
    if (letterBackButton) letterBackButton->SetActive(false);
    SetStars();
}
