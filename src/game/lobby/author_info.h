#pragma once

#include "game/core/types/author_info.h"
