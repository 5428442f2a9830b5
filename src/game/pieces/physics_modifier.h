#pragma once

#include "game/core/types/physics_modifier.h"
