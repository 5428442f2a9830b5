/*
 * Plays a two-player party round in which a bomb is placed over a crate, and checks that the run
 * does not start until the blast is done. The dealt pieces are swapped for chosen ones before each
 * placement, and the placement counters of the versus control show when a press has been accepted.
 */
#include "game/core/rules/settings/game_settings.h"
#include "game/match/versus/versus_control.h"
#include "game/pieces/items/bomb.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

class BombMatchTest : public MatchTest {
protected:
    // Alters the shared settings before the match starts. The old values wait in kept until the
    // destructor puts them back.
    BombMatchTest() {
        GameSettings& settings = GameSettings::GetInstance();
        kept = {settings.partyBoxMode, settings.DoublePartyBox};
        settings.partyBoxMode = PartyBoxMode::AutoRandom;
        settings.DoublePartyBox = DoublePartyBox::Off;
    }
    ~BombMatchTest() override {
        GameSettings& settings = GameSettings::GetInstance();
        settings.partyBoxMode = kept.first;
        settings.DoublePartyBox = kept.second;
    }

    static VersusControl& Versus() { return Match<VersusControl>(); }

    /// Swaps what the box dealt the player for a piece of our choosing, readied as a cursor that comes out does.
    static Ref<Placeable> Hand(int number, const std::string& name) {
        Ref<Placeable> piece = Template<Placeable>("pieces/" + name).Instantiate();
        CursorOf(number).SetPiece(piece.Get(), true, true);
        piece->EnablePlacement(true);
        return piece;
    }

    // The count is read before the press, so the wait ends when this very placement is counted:
    // with 1 left before, it waits for 0.
    void PlaceAt(int number, Vec2 spot) {
        const int left = Versus().PlacementsLeft(number);
        MoveCursorTo(number, spot);
        Press(number, AcceptButton);
        ASSERT_TRUE(WaitUntil([=] { return Versus().PlacementsLeft(number) == left - 1; }));
    }

    std::pair<PartyBoxMode, DoublePartyBox> kept;
};

TEST_F(BombMatchTest, RunWaitsForTheBlastThatClearsThePieceUnderIt) {
    StartMatch(GameMode::PARTY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    ASSERT_TRUE(WaitUntil([] { return Versus().PlacementCursorsOut(); }, 10));

    const Ref<Placeable> crate = Hand(2, "platforms/crate");
    // The crate goes down first, one cell below the bomb's later spot at y = 2, so that it lies
    // within the blast.
    PlaceAt(2, {0, 1});
    const Ref<Bomb> bomb = Hand(1, "items/big_bomb").As<Bomb>();
    MoveCursorTo(1, {0, 2});
    RunFrames(2);
    Screenshot("bomb_carried");
    PlaceAt(1, {0, 2});

    RunSeconds(0.5);
    EXPECT_NE(Versus().NextPhase(), GamePhase::PLAY) << "the fuse still burns";
    // The bomb has used up its player's placement although it has not gone off, so the counter
    // alone cannot release the run.
    EXPECT_EQ(Versus().PlacementsLeft(1), 0);
    EXPECT_FALSE(crate->MarkedForDestruction());
    ASSERT_TRUE(WaitUntil([&] { return bomb->Exploded(); }, 5));
    RunFrames(4);
    Screenshot("bomb_blast");

    EXPECT_TRUE(WaitUntil([] { return Versus().NextPhase() == GamePhase::PLAY; }, 5));
    EXPECT_TRUE(bomb->MarkedForDestruction());
    EXPECT_TRUE(crate->MarkedForDestruction());
}

}  // namespace
}  // namespace brambleton
