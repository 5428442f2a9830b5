#pragma once

#include "game/core/xml/xml_document.h"
