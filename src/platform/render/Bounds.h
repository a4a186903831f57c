#pragma once
// The one box type lives in the core.
#include "platform/core/Bounds.h"
