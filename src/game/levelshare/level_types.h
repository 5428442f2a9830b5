#pragma once

#include "game/core/types/level_types.h"
