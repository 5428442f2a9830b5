#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"
#include "game/core/levels/level_name.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Controller;
class Cursor;

/// A developer's shortcut: fills the treehouse with the animals wanted, seats all but the last on the couch, and sets
/// off for `targetLevel` in `gameMode`, which it leaves as it is. With no animal listed, the first player takes the
/// first free one. Setting `startNow` starts it; it waits for what it needs frame by frame, saying what it waits for
/// once.
class quicklevel : public Component {
public:
    void Describe(Fields& fields) override;

    bool startNow = false;
    LevelName targetLevel = LevelName::FARM;
    GameMode gameMode = GameMode::PARTY;
    std::vector<Animals> animalsToSelect;

private:
    void OnUpdate() override;

    Routine PerformQuickStart();
    static void SitCouchPlayer(Controller* controller, int index);

    Routine performQuickStart;
};

}  // namespace brambleton
