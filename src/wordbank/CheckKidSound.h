#pragma once
// The garden's check that the current child's first name can be spoken
// (a voice of the first-name bank, the build's clip or a parent's
// recording), or that the child already bought a word; otherwise the
// first-name recording popup opens.
#include "platform/core/Component.h"

class CheckKidSound : public vl::Component {
public:
    static void Describe(vl::Describer<CheckKidSound>& d);

    // The first-name recording popup (may be absent in this build).
    vl::Ref<vl::GameObject> recordNamePopup;

    // Once per scene start.
    void Start() override;
    bool validateKid();
    // The name is the guest's or the default child name, or its clip is one of
    // the build's or a parent's recording.
    static bool NameCanBeSpoken(const std::string& firstName);
};
