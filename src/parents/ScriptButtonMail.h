#pragma once
// The mail button of the guide tab, on the account's e-mail line: it takes
// the tap so that it goes no further, and does nothing with it.
#include "platform/core/Component.h"

class ScriptButtonMail : public vl::Component {
public:
    static void Describe(vl::Describer<ScriptButtonMail>& d);
    void OnClickButton(vl::Ref<vl::GameObject> objSrc);
};
