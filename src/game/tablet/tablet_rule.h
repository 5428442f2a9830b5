#pragma once

#include "game/core/types/tablet_rule.h"
