#pragma once
// The printable-document tab: the guide's example picture on its plain
// background (the camera view of the printed sheet is not in this build),
// and which of its three faces the parent sees: the offer (signed in, the
// child owns the word), the word still to earn, or the way to sign in.
#include "platform/core/Component.h"

class ARController : public vl::Component {
public:
    static void Describe(vl::Describer<ARController>& d);
    vl::Ref<vl::GameObject> backgroundAR;
    vl::Ref<vl::GameObject> backgroundNoAR;
    vl::Ref<vl::GameObject> exempleNoAR;
    vl::Ref<vl::GameObject> if_Connected;
    vl::Ref<vl::GameObject> if_Connected_Noword;
    vl::Ref<vl::GameObject> if_Disconnected;
    void Start() override;
};
