#pragma once

#include "game/core/types/handicap_action.h"
