/*
 * Waits out the delay, then has the character say the clip unless it is already talking.
 */
#include "wordbank/ScriptTalkOnStart.h"

#include "platform/core/Log.h"

VL_COMPONENT(ScriptTalkOnStart)

void ScriptTalkOnStart::Describe(vl::Describer<ScriptTalkOnStart>& d) {
    d.field("character", &ScriptTalkOnStart::character);
    d.field("clip", &ScriptTalkOnStart::clip);
    d.field("delay", &ScriptTalkOnStart::delay);
}

void ScriptTalkOnStart::Start() { StartRoutine(Greet(), "Greet"); }

vl::Routine ScriptTalkOnStart::Greet() {
    co_await vl::Wait(delay);
    // Both tests come after the wait, because the character may vanish or begin to talk during the
    // delay.
    if (!character) {
        vl::Log::Warning("ScriptTalkOnStart :: no character to say the greeting");
        co_return;
    }
    // A child who already tapped a painting hears that answer instead.
    if (!character->isTalking()) character->StartAnimationTalk(clip, 0);
}
