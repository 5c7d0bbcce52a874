#pragma once
// A fixture for the layer check: the engine may not include the game.
#include "core/data.h"
