#pragma once

#include "game/core/types/snapshot_info.h"
