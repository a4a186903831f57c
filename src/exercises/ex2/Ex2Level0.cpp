/*
 * Registers the letter board's component, whose behaviour is all inline in its header.
 */
#include "exercises/ex2/Ex2Level0.h"

VL_COMPONENT(Ex2Level0)
