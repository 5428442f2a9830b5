#pragma once

#include "game/cursors/cursor.h"

namespace brambleton {

/// A cursor for test scenes: it follows the mouse and logs what it clicks. The game's own scenes never carry it.
class mouseTest : public Cursor {
private:
    void OnStart() override;
    void OnStep() override;
    void OnUpdate() override;
    void OnAccept() override;
    void LogClick() const;

    bool Hovering = false;
};

}  // namespace brambleton
