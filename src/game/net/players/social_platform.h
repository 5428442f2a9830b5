#pragma once

#include "game/core/types/social_platform.h"
