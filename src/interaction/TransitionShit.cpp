/*
 * Asks the shared scene manager for "SceneMenu" with no transition.
 */
#include "interaction/TransitionShit.h"

#include "interaction/SceneManager.h"

VL_COMPONENT(TransitionShit)

void TransitionShit::Start() { SceneManager::Shared().LoadScene("SceneMenu", TransitionType::NONE); }
