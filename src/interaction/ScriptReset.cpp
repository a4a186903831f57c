/*
 * Sets the active state of the object's direct children in one pass; the "Reset" message gets
 * there through OnStart.
 */
#include "interaction/ScriptReset.h"

#include "platform/core/GameObject.h"

using namespace vl;

void ScriptReset::Describe(Describer<ScriptReset>& d) {
    d.field("stateAtStart", &ScriptReset::stateAtStart);
    d.message(resetMessage, &ScriptReset::Reset);
}
VL_COMPONENT(ScriptReset)

void ScriptReset::OnStart() {
    for (GameObject* child : gameObject()->childObjects()) child->SetActive(stateAtStart);
}
