/*
 * Registers the level record and describes its two integers as named fields.
 */
#include "exercises/framework/LevelInfo.h"

#include "platform/core/Describe.h"

VL_COMPONENT(LevelInfo)

void LevelInfo::Describe(vl::Describer<LevelInfo>& d) {
    d.field("number", &LevelInfo::number);
    d.field("exercise", &LevelInfo::exercise);
}
