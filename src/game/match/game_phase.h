#pragma once

#include "game/core/types/game_phase.h"
