#pragma once

#include <string>

#include "support/match_test.h"

namespace brambleton {

/// One player who builds alone in free play, then runs.
class FreePlayPieceTest : public MatchTest {
protected:
    /// Places a piece by the cursor where it is sent, as a player would, and switches to running.
    Ref<Placeable> PlaceAndRun(const std::string& name, Vec2 spot) {
        StartMatch(GameMode::FREEPLAY);
        EXPECT_TRUE(WaitForPhase(GamePhase::PLACE));
        Ref<Placeable> piece = Template<Placeable>("pieces/" + name).Instantiate();
        CursorOf(1).SetPiece(piece.Get(), true, true);
        piece->EnablePlacement(true);
        MoveCursorTo(1, spot);
        Press(1, AcceptButton);
        EXPECT_TRUE(WaitUntil([&] { return piece->Placed() && piece->NetSurrogate; }));
        RunFrames(2);
        CursorOf(1).ClearCurrentPiece();  // Free play hands out another of the same.
        HoldUntil(1, BackButton, [] { return CharacterOf(1).Enabled(); });
        EXPECT_TRUE(WaitForPhase(GamePhase::PLAY));
        return piece;
    }
};

}  // namespace brambleton
