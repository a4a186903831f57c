#pragma once
// The transition of one scene load.
enum class TransitionType { NONE = 0, IN = 1, IN_OUT = 2 };
