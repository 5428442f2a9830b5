#pragma once

#include "game/core/util/save_system_protector.h"
