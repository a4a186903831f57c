/*
 * Disables the object's own renderer at start, if it has one, and registers an "OnPress" message
 * whose handler is empty.
 */
#include "interaction/ScriptOngletHandler.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

using namespace vl;

void ScriptOngletHandler::Describe(Describer<ScriptOngletHandler>& d) {
    d.message("OnPress", &ScriptOngletHandler::OnPress);
}
VL_COMPONENT(ScriptOngletHandler)

void ScriptOngletHandler::Start() {
    if (auto* r = GetComponent<Renderer>()) r->SetEnabled(false);
}
