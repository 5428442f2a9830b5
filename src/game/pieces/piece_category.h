#pragma once

#include "game/core/types/piece_category.h"
