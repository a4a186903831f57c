#pragma once
// A flag that scene data may carry on an exercise node; nothing reads it.
#include "platform/core/Component.h"

class MenuExercise : public vl::Component {
public:
    static void Describe(vl::Describer<MenuExercise>& d) { d.field("locked", &MenuExercise::locked); }
    bool locked = false;
};
