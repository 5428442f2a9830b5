#pragma once

#include "game/core/xml/xml_attributes.h"
