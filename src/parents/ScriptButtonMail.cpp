/*
 * Registers a click handler with an empty body, so the message changes nothing here.
 */
#include "parents/ScriptButtonMail.h"

using namespace vl;

VL_COMPONENT(ScriptButtonMail)

void ScriptButtonMail::Describe(Describer<ScriptButtonMail>& d) {
    d.message("OnClickButton", &ScriptButtonMail::OnClickButton);
}

void ScriptButtonMail::OnClickButton(Ref<GameObject>) {}
