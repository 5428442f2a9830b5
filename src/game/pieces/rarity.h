#pragma once

#include "game/core/types/rarity.h"
