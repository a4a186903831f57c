/*
 * Binds the generic board level to Exercise4Manager, reusing its described fields and naming
 * "SelectSound" as the choice message.
 */
#pragma once
// Exercise 4, level 0: the sound board.
#include "exercises/ex4/Exercise4Manager.h"
#include "exercises/framework/BoardLevel.h"

class Ex4Level0 : public BoardLevel<Exercise4Manager> {
public:
    static void Describe(vl::Describer<Ex4Level0>& d) { d.base<BoardLevel<Exercise4Manager>>(); }
    const char* ChoiceMessage() const override { return "SelectSound"; }
};
