/*
 * Loops over three clips in a routine started at each OnEnable, waiting out the length of each
 * clip before the next. A missing clip is skipped, and the others still play in order.
 */
#include "world/MoleMenuAnimate.h"

#include "platform/anim/Animation.h"
#include "platform/core/Log.h"

using namespace vl;

void MoleMenuAnimate::Describe(Describer<MoleMenuAnimate>& d) {
    d.message("PlayAllAnimations", &MoleMenuAnimate::PlayAllAnimations);
}
VL_COMPONENT(MoleMenuAnimate)

void MoleMenuAnimate::OnEnable() { StartRoutine(PlayAllAnimations(), "PlayAllAnimations"); }

Routine MoleMenuAnimate::PlayAllAnimations() {
    static const char* const kClips[] = {"mole_popout", "mole_salute", "mole_popin"};
    while (true) {
        float waited = 0;
        for (const char* clip : kClips) {
            // Fetched again for each clip, so no pointer is kept across a wait.
            Animation* anim = GetComponent<Animation>();
            AnimationState* state = anim ? anim->GetState(clip) : nullptr;
            if (!state) continue;
            float length = state->length();
            anim->Play(clip);
            waited += length;
            co_await Wait(length);
        }
        // Clips of 1, 2 and 1 seconds give 4 and the loop restarts at once; 0 means that no clip
        // gave any waiting time.
        if (waited <= 0) {
            // Nothing to play: without this wait the loop would never give the frame back.
            if (!warned_) Log::Warning("MoleMenuAnimate :: PlayAllAnimations :: " + name() + " has none of its clips");
            warned_ = true;
            co_await NextFrame();
        }
    }
}
