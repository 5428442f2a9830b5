#pragma once

#include "game/core/types/point_block_type.h"
