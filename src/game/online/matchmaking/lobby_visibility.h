#pragma once

#include "game/core/types/lobby_visibility.h"
