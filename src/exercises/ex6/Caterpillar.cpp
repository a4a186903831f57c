/*
 * Shows a word's chunks on the body segments and plays the eat and spit clips as routines. Each
 * routine waits for the length of its clip; eating then reports through onEatAnimComplete,
 * spitting through the caller's completion.
 */
#include "exercises/ex6/Caterpillar.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

VL_COMPONENT(Caterpillar)

void Caterpillar::Describe(vl::Describer<Caterpillar>& d) {
    d.field("Letters", &Caterpillar::Letters);
    d.field("SnapTransform", &Caterpillar::SnapTransform);
    d.field("DEBUG", &Caterpillar::DEBUG);
}

void Caterpillar::SetText(const std::vector<std::string>* chunks) {
    if (!chunks) {
        vl::Log::Warning("Caterpillar :: SetText :: wrong parameter");
        return;
    }
    Text.clear();
    for (const std::string& c : *chunks) Text += c;
    if (DEBUG) vl::Log::Info("Caterpillar :: SetText " + Text);
    const size_t count = Letters.size();
    for (size_t j = 0; j < chunks->size() && j < count; ++j) {
        // With four segments, chunk 0 goes to segment 3 and chunk 1 to segment 2. Segments without
        // a chunk keep their former text, and chunks beyond the segments appear in Text only.
        vl::TextMesh* segment = Letters[count - 1 - j].get();
        if (segment) segment->text = (*chunks)[j];
    }
}

float Caterpillar::PlayClip(const char* clip) {
    auto* anim = GetComponent<vl::Animation>();
    vl::AnimationState* state = anim ? anim->GetState(clip) : nullptr;
    if (!state) {
        vl::Log::Warning(std::string("Caterpillar :: no clip ") + clip + " on " + name());
        return 0.f;
    }
    anim->Play(clip);
    return state->length();
}

void Caterpillar::Eat(vl::GameObject* fed) { StartRoutine(EatRoutine(fed), "Eat"); }

vl::Routine Caterpillar::EatRoutine(vl::Ref<vl::GameObject> fed) {
    float length = PlayClip(kClipEat);
    // A missing clip has length 0: the wait is skipped but the event is still raised, so the level
    // goes on.
    if (length > 0) co_await vl::Wait(length);
    onEatAnimComplete.Invoke(fed.get());
    PlayClip(kClipBigStandard);
}

void Caterpillar::Spit(vl::GameObject*, std::function<void()> completion) {
    StartRoutine(SpitRoutine(std::move(completion)), "Spit");
}

vl::Routine Caterpillar::SpitRoutine(std::function<void()> completion) {
    float length = PlayClip(kClipCrash);
    if (length > 0) co_await vl::Wait(length);
    // The resting clip starts before the completion runs, so a clip the completion starts is not
    // replaced here.
    PlayClip(kClipStandard);
    if (completion) completion();
}
