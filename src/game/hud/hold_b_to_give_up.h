#pragma once

#include "game/character/life/hold_b_to_give_up.h"
