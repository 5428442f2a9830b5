#pragma once

#include "game/stage/timekeeper.h"
