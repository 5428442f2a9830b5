#pragma once

#include "game/core/types/animals.h"
