/*
 * Holds only the component macro; the field is described in the header.
 */
#include "world/MenuExercise.h"

VL_COMPONENT(MenuExercise)
