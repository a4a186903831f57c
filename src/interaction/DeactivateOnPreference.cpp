/*
 * Awake compares a stored string with the expected one and deactivates the object when they
 * differ.
 */
#include "interaction/DeactivateOnPreference.h"

#include "platform/core/GameObject.h"
#include "platform/device/Prefs.h"

using namespace vl;

void DeactivateOnPreference::Describe(Describer<DeactivateOnPreference>& d) {
    d.field("keyActivate", &DeactivateOnPreference::keyActivate);
    d.field("valueActivate", &DeactivateOnPreference::valueActivate);
    d.field("deleteKey", &DeactivateOnPreference::deleteKey);
}
VL_COMPONENT(DeactivateOnPreference)

void DeactivateOnPreference::Awake() {
    if (Prefs::GetString(keyActivate, "") != valueActivate) gameObject()->SetActive(false);
    // The key goes after the comparison, which needs its value, and whether or not it matched.
    if (deleteKey) Prefs::DeleteKey(keyActivate);
}
