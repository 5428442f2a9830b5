/*
 * Destroys one piece twice over in a session and collects the MsgPieceDestroyed messages that
 * arrive, which must come to a single one with the piece's own id.
 */
#include "game/core/events/network_events.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/placeable.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

class PieceSessionTest : public SessionTest, public Tracked, public IGameEventListener {
protected:
    PieceSessionTest() { GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true); }

    void handleEvent(const GameEvent& event) override {
        if (auto* message = MessageIn<MsgPieceDestroyed>(event)) destroyed.push_back(*message);
    }

    std::vector<MsgPieceDestroyed> destroyed;
};

TEST_F(PieceSessionTest, DestructionIsAnnouncedOnceAndNotForRiders) {
    GatherPeers();
    Ref<Placeable> plank = Template<Placeable>("pieces/test/thorny_plank").Instantiate();
    plank->Place(1);
    plank->DestroySelf(false, true, true);
    plank->DestroySelf(false, true, true);
    RunFrames(5);

    // A second message, whether from the repeated call or for a piece riding on the plank, would
    // have arrived in the five frames and made this 2 or more.
    ASSERT_EQ(destroyed.size(), 1);
    EXPECT_EQ(destroyed[0].BlockID, plank->ID);
    EXPECT_EQ(destroyed[0].MachineNetworkNumber, 1);
}

}  // namespace
}  // namespace brambleton
