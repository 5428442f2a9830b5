#pragma once

#include "game/core/types/emote_meanings.h"
