#pragma once

#include "game/core/types/rotation_directions.h"
