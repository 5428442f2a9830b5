#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/platforms/dancing_mover.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

constexpr int MoverID = 1'000'020;

/// Counts the platform messages that reach this peer while it lives.
class PlatformMessages : public Tracked, public IGameEventListener {
public:
    PlatformMessages() { GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true); }
    ~PlatformMessages() { GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, false); }
    void handleEvent(const GameEvent& event) override {
        if (MessageIn<MsgPlatformDancing>(event)) ++count;
    }
    int count = 0;
};

/// Two processes in free play with the same record player; the guest dances on it.
class DancingMoverOnline : public MatchTest {
protected:
    using State = DancingMoverRecordPlayer::DancingMoverState;

    DancingMoverOnline() : MatchTest(2) {}

    void SwitchToRunning(int number) {
        const auto runs = [=] { return CharacterOf(number).Enabled(); };
        if (PlaysHere(number)) HoldUntil(number, BackButton, runs);
        ASSERT_TRUE(WaitUntil(runs));
    }

    static Ref<DancingMovingMultipiecePlatform> Mover() {
        return Placeable::FindByID(MoverID).As<DancingMovingMultipiecePlatform>();
    }
    static float Out() { return Mover()->recordPlayer->GetObject().LocalPosition().x; }
};

TEST_F(DancingMoverOnline, TheHostMovesItForTheGuestsDancerAndTheGuestSeesItGoAndComeBack) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    Ref<Placeable> mover =
        Template<Placeable>("pieces/platforms/dancing_mover").Instantiate({.position = Vec3(-5, 1, 0)});
    mover->ID = MoverID;
    RunFrames(2);
    mover->Place(1);
    peers.Meet();
    if (peers.IsHost()) Match().SpawnNetSurrogate(MoverID);
    ASSERT_TRUE(WaitUntil([] { return Mover()->NetSurrogate; }));

    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    RunSeconds(0.5);
    peers.Meet();

    if (PlaysHere(2)) {
        CharacterOf(2).PositionCharacter({-5, 2, 0}, false);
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
        CharacterOf(2).PositionCharacter({-9, 1.5f, 0}, false);
    }
    peers.Meet();

    EXPECT_TRUE(WaitUntil([] { return !Mover()->CharacterOnPlatform && !Mover()->DancingCharacter; }, 3));
    EXPECT_TRUE(WaitUntil([] { return Out() == 0; }, 8)) << "home again on every peer";
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
