#pragma once
// Apple's sign-in, which exists on an iPhone only. On this platform the
// manager is the object kept across scenes and its set-up has nothing to do.
#include "platform/core/Component.h"

class SignInWithAppleManager : public vl::Component {
public:
    static void Describe(vl::Describer<SignInWithAppleManager>&) {}
    static SignInWithAppleManager& Instance();
    void Init();

private:
    static inline vl::Ref<SignInWithAppleManager> instance;
};
