#include "onboarding/SignInWithAppleManager.h"

#include "platform/core/GameObject.h"

using namespace vl;

VL_COMPONENT(SignInWithAppleManager)

SignInWithAppleManager& SignInWithAppleManager::Instance() {
    if (!instance) {
        GameObject* go = GameObject::Create("SignInWithAppleManager");
        Object::DontDestroyOnLoad(go);
        instance = go->AddComponent<SignInWithAppleManager>();
    }
    return *instance;
}

void SignInWithAppleManager::Init() {}
