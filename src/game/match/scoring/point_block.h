#pragma once

#include "game/core/point_block.h"
