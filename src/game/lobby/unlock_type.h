#pragma once

#include "game/core/types/unlock_type.h"
