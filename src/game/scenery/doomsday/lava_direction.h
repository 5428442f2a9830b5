#pragma once

#include "game/core/types/lava_direction.h"
