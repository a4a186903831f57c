/*
 * Creates a throwaway object for one sound; a null clip creates nothing and returns null.
 */
#include "world/TempAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

using namespace vl;

GameObject* PlayTempAudio(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return nullptr;
    GameObject* go = GameObject::Create("TempAudio");
    if (Camera* cam = Camera::main()) go->transform()->SetPosition(cam->transform()->position());
    auto* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->minDistance = 10;
    source->Play();
    // The object removes itself, so a caller must not use the returned pointer beyond the clip's
    // length.
    Object::Destroy(go, clip->length());
    return go;
}
