#pragma once

#include "game/core/rules/settings/game_settings.h"
#include "support/match_test.h"

namespace brambleton {

/// Matches without end, whose placements last two seconds and whose runs have no clock unless a test sets one.
class QuickRounds : public MatchTest {
protected:
    explicit QuickRounds(int peers = 1, LinkQuality quality = LinkQuality::Perfect) : MatchTest(peers, quality) {
        rules.UsePlaceTimer = true;
        rules.PlaceTime = 2;
        rules.RunTimerLimit = 0;
        rules.SetGameLimitType(GameLimitType::NONE);
    }
    ~QuickRounds() override { rules = kept; }

    GameSettings& rules = GameSettings::GetInstance();
    const GameSettings kept = GameSettings::GetInstance();
};

}  // namespace brambleton
