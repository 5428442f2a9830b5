/*
 * Runs one test body in two processes that each hold the same record player. Steps that drive
 * player 2 sit behind PlaysHere(2), while the expectations on the platform run on both peers. The
 * guest steps on and dances, both peers watch the platform leave and travel, then the guest goes
 * away and both wait for it to come home.
 */
#include "../one_piece_online.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/platforms/movers/dancing_mover.h"

namespace brambleton {
namespace {

/// Counts the platform messages that reach this peer while it lives.
class PlatformMessages : public Tracked, public IGameEventListener {
public:
    // Registers for every network message; the destructor takes the registration back, so the
    // count covers just the scope the object lives in.
    PlatformMessages() { GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true); }
    ~PlatformMessages() { GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, false); }
    void handleEvent(const GameEvent& event) override {
        if (MessageIn<MsgPlatformDancing>(event)) ++count;
    }
    int count = 0;
};

/// Two processes with the same record player; the guest dances on it.
class DancingMoverOnline : public OnePieceOnline {
protected:
    using State = DancingMoverRecordPlayer::DancingMoverState;

    static Ref<DancingMovingMultipiecePlatform> Mover() { return Laid<DancingMovingMultipiecePlatform>(); }
    // Local x is 0 at home, so this reads as the distance travelled along the first leg.
    static float Out() { return Mover()->recordPlayer->GetObject().LocalPosition().x; }
};

TEST_F(DancingMoverOnline, TheHostMovesItForTheGuestsDancerAndTheGuestSeesItGoAndComeBack) {
    LayAndRun("pieces/platforms/dancing_mover", {-5, 1});

    if (PlaysHere(2)) {
        CharacterOf(2).PositionCharacter({-5, 2, 0}, false);
        // Standing has to be established before the button is held, since the dance must start on
        // the platform.
        ASSERT_TRUE(WaitUntil([] { return CharacterOf(2).IsStandingOn(&Mover()->GetObject()); }, 2));
        PadOf(2).Hold(BookButton);
    }
    EXPECT_TRUE(WaitUntil([] { return Mover()->DancingCharacter; }, 3)) << "every peer hears that someone dances";
    EXPECT_TRUE(WaitUntil([] { return Mover()->recordPlayer->MovementState() == State::MOVE; }, 1));
    EXPECT_TRUE(WaitUntil([] { return Out() > 1; }, 3)) << "the guest's copy follows the host's";
    {
        // The host hears its own summaries too; were they taken for reports, it would answer each with another.
        const PlatformMessages heard;
        RunSeconds(1);
        EXPECT_LE(heard.count, 2) << "a steady dance sends nothing";
    }
    if (PlaysHere(2)) {
        EXPECT_TRUE(CharacterOf(2).IsStandingOn(&Mover()->GetObject())) << "and carries its dancer";
        PadOf(2).Release(BookButton);
        // Four units left of the platform's place at x -5, so the dancer is no longer on it.
        CharacterOf(2).PositionCharacter({-9, 1.5f, 0}, false);
    }
    peers.Meet();

    EXPECT_TRUE(WaitUntil([] { return !Mover()->CharacterOnPlatform && !Mover()->DancingCharacter; }, 3));
    EXPECT_TRUE(WaitUntil([] { return Out() == 0; }, 8)) << "home again on every peer";
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
