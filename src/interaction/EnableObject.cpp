/*
 * Makes the two inline handlers reachable by message name; it keeps no state.
 */
#include "interaction/EnableObject.h"

using namespace vl;

void EnableObject::Describe(Describer<EnableObject>& d) {
    d.message("Activate", &EnableObject::Activate);
    d.message("Deactivate", &EnableObject::Deactivate);
}
VL_COMPONENT(EnableObject)
