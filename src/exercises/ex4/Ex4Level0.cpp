/*
 * Registers Ex4Level0 as a component; its behaviour comes from the header.
 */
#include "exercises/ex4/Ex4Level0.h"

VL_COMPONENT(Ex4Level0)
