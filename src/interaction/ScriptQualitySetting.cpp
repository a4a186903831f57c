/*
 * Registers a component that describes no fields and no messages.
 */
#include "interaction/ScriptQualitySetting.h"

VL_COMPONENT(ScriptQualitySetting)
