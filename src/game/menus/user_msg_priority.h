#pragma once

#include "game/core/types/user_msg_priority.h"
