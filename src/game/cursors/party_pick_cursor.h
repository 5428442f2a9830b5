#pragma once

#include "game/cursors/cursor.h"

namespace brambleton {

/// The cursor that takes a piece from the party box.
class PartyPickCursor : public Cursor {};

}  // namespace brambleton
