/*
 * Registers a pairing component whose rule answers false for any arguments.
 */
#include "interaction/ScriptMatching.h"

using namespace vl;

void ScriptMatching::Describe(Describer<ScriptMatching>&) {}
VL_COMPONENT(ScriptMatching)

bool ScriptMatching::Matching(GameObject*, GameObject*) { return false; }
