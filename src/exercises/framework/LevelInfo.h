#pragma once
// The small record on each level: its number within its exercise (it forms
// the talk keys, picks the word set and is reported at the end) and the
// exercise id.
#include "platform/core/Component.h"

class LevelInfo : public vl::Component {
public:
    static void Describe(vl::Describer<LevelInfo>& d);
    int number = 1;
    int exercise = 1;
};
