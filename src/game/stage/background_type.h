#pragma once

#include "game/core/types/background_type.h"
