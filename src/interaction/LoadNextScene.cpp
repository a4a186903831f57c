/*
 * Turns its object about z, at a pace set by how often OnGUI runs.
 */
#include "interaction/LoadNextScene.h"

#include "platform/core/Transform.h"

VL_COMPONENT(LoadNextScene)

void LoadNextScene::OnGUI() { transform()->Rotate({0, 0, 1}); }
