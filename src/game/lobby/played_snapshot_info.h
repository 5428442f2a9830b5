#pragma once

#include "game/core/types/played_snapshot_info.h"
