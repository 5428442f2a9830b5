#pragma once

#include "game/character/art/name_tag.h"
