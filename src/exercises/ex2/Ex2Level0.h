/*
 * Leaves the board's work to BoardLevel and supplies only the name of the message that carries a
 * choice, "SelectLetter", which Exercise2Manager registers.
 */
#pragma once
// Exercise 2, level 0: the letter board.
#include "exercises/ex2/Exercise2Manager.h"
#include "exercises/framework/BoardLevel.h"

class Ex2Level0 : public BoardLevel<Exercise2Manager> {
public:
    static void Describe(vl::Describer<Ex2Level0>& d) { d.base<BoardLevel<Exercise2Manager>>(); }
    const char* ChoiceMessage() const override { return "SelectLetter"; }
};
