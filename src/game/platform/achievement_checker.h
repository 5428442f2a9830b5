#pragma once

#include "game/saves/achievements/achievement_checker.h"
