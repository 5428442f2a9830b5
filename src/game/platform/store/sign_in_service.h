#pragma once

#include "game/core/sign_in_service.h"
