#pragma once

#include "game/core/types/glyph_set.h"
