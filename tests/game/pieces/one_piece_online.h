#pragma once

#include "game/net/network_surrogate.h"
#include "game/pieces/placeable.h"
#include "support/match_test.h"

namespace brambleton {

/// Two processes in free play that share one piece, laid by player 1 with a fixed id and a surrogate from the host.
class OnePieceOnline : public MatchTest {
protected:
    static constexpr int PieceID = 1'000'020;

    OnePieceOnline() : MatchTest(2) {}

    /// Lays the piece during building, then lets both players run.
    void LayAndRun(const std::string& piece, Vec2 position) {
        StartMatch(GameMode::FREEPLAY);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
        Ref<Placeable> laid = Template<Placeable>(piece).Instantiate({.position = Vec3(position, 0)});
        laid->ID = PieceID;
        RunFrames(2);
        laid->Place(1);
        peers.Meet();
        if (peers.IsHost()) Match().SpawnNetSurrogate(PieceID);
        ASSERT_TRUE(WaitUntil([] { return Placeable::FindByID(PieceID)->NetSurrogate; }));

        SwitchToRunning(1);
        SwitchToRunning(2);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
        RunSeconds(0.5);
        peers.Meet();
    }

    template <class Piece>
    static Ref<Piece> Laid() {
        return Placeable::FindByID(PieceID).As<Piece>();
    }
};

}  // namespace brambleton
