/*
 * Runs a short show when the object is pressed: a punch upwards, then a few ants sent off one by
 * one, each step with its own sound. OnMouseDown starts Animate as a routine on every press, and
 * inAnim, set for the whole run, makes the extra routines end at once.
 */
#include "world/OnCarpetTouch.h"

#include "platform/anim/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/scene/Template.h"
#include "world/TempAudio.h"

using namespace vl;

void OnCarpetTouch::Describe(Describer<OnCarpetTouch>& d) {
    d.field("prefabAnt", &OnCarpetTouch::prefabAnt);
    d.field("antAudio", &OnCarpetTouch::antAudio);
    d.message("OnMouseDown", &OnCarpetTouch::OnMouseDown);
    d.message("Animate", &OnCarpetTouch::Animate);
    d.message("PlayAudioFile", &OnCarpetTouch::PlayAudioFile);
}
VL_COMPONENT(OnCarpetTouch)

void OnCarpetTouch::OnMouseDown() { StartRoutine(Animate(), "Animate"); }

void OnCarpetTouch::PlayAudioFile(std::shared_ptr<AudioClip> pAudioClip) { PlayTempAudio(pAudioClip); }

Routine OnCarpetTouch::Animate() {
    if (inAnim) co_return;
    inAnim = true;
    Tween::PunchPosition(gameObject(), Vector3(0, 0.15f, 0), 0.65f);
    int ants = Random::Int(1, 3);
    for (int i = 0; i < ants; ++i) {
        Vector3 p0 = transform()->position() + Vector3(0, 0.1f, 0);
        GameObject* ant = prefabAnt ? Object::Instantiate(*prefabAnt, p0) : nullptr;
        // The side the ant runs to, which also mirrors its sprite through the x scale. With e = -1
        // and r = 0.4 the path rises by 0.1 to 0.25 at x - 0.4 and ends level at x - 1.2; with e =
        // 1 it stays level to x + 0.4 and ends 0.3 lower at x + 1.2.
        float e = Random::Int(0, 1) == 0 ? -1.f : 1.f;
        float r = Random::Float(0.25f, 0.5f);
        float y1 = e < 0 ? Random::Float(0.1f, 0.25f) : 0.f;
        float y2 = e < 0 ? 0.f : -0.3f;
        if (ant) {
            Vector3 s = ant->transform()->localScale();
            ant->transform()->SetLocalScale(Vector3(s.x * e, s.y, s.z));
            std::vector<Vector3> points{p0, p0 + Vector3(e * r, y1, 0), p0 + Vector3(1.2f * e, y2, 0)};
            Tween::MoveOnPath(ant, std::move(points), 2).Ease(Ease::Linear);
            // Half a second longer than the 2 s walk, so the ant reaches its last point first.
            Object::Destroy(ant, 2.5f);
        }
        PlayAudioFile(antAudio);
        co_await Wait(Random::Float(0.05f, 0.2f));
    }
    // Longer than an ant's 2.5 s, so the ants of one run are gone before the next can start.
    co_await Wait(3);
    inAnim = false;
}
