/*
 * Plays one cursor across two peers: the host spawns it, the guest steers it, and both check the
 * same outcome. Each peer runs the same test body, with IsHost choosing its side, and they meet
 * between steps so that neither runs ahead. What one peer does reaches the other later, so shared
 * results are waited for before they are checked.
 */
#include "game/cursors/party_pick_cursor.h"

#include "engine/net/net.h"
#include "engine/render/sprite.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/cursors/cursor_fixture.h"
#include "game/cursors/pickable_block.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

// Keeps a copy of each pick message that arrives, in order, and passes over other messages. It
// listens from construction, before SetUp spawns the cursor.
struct HeardPicks : Tracked, IGameEventListener, std::vector<MsgPiecePicked> {
    HeardPicks() { GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true); }

    void handleEvent(const GameEvent& event) override {
        if (auto* pick = MessageIn<MsgPiecePicked>(event)) push_back(*pick);
    }
};

/// The guest, player 2, owns the cursor.
class PartyPickCursorTest : public SessionTest {
protected:
    PartyPickCursorTest() : SessionTest(2) {}

    void SetUp() override {
        GatherPeers();
        if (peers.IsHost()) cursor = SpawnPartyCursor(2, Animals::HORSE);
        // The condition looks the cursor up again at each try, because on the guest it exists only
        // once the spawn has arrived.
        ASSERT_TRUE(WaitUntil([&] { return (cursor = Scene::Find<PartyPickCursor>()) && cursor->SpawnedOnClient; }));
        EXPECT_FALSE(cursor->CursorSprite()->IsEnabled());
        // Both peers must have seen the cursor hidden before its owner enables it.
        peers.Meet();

        if (!peers.IsHost()) cursor->Enable();
        ASSERT_TRUE(WaitUntil([&] { return cursor->Enabled(); }));
        peers.Meet();
    }

    Ref<PartyPickCursor> cursor;
    HeardPicks picks;
};

TEST_F(PartyPickCursorTest, GuestSteersToAnItemAndEveryPeerLearnsOfThePick) {
    // Comes before the meeting, so the guest can already take the item when the host spawns it.
    PickableBlock::AcceptSpawns();
    peers.Meet();
    if (peers.IsHost()) {
        const PickableBlock& item = *PlaceableMetadataList::Instance()->GetPickableByIndex(0);
        Net::Spawn(Instantiate(item, {.position = Vec3(4, 0, 0)})->GetObject());
    } else {
        // The item lies at x 4, so a tilt to the right leads onto it. Letting go first keeps the
        // cursor there for the press.
        pads.back()->Tilt({1, 0});
        ASSERT_TRUE(WaitUntil([&] { return cursor->isHovering(); }));
        pads.back()->Tilt({0, 0});
        pads.back()->Tap(PadButton::Action1);
    }

    ASSERT_TRUE(WaitUntil([&] { return !picks.empty() && !cursor->Enabled(); }));
    EXPECT_EQ(picks[0].PickableNetID, Scene::Find<PickableBlock>()->GetNetId());
    EXPECT_EQ(picks[0].PlayerNumber, 2);
    EXPECT_EQ(cursor->CursorAnimal(), Animals::HORSE);
    // Waited for apart from the pick, since the host's copy of the cursor may still be catching
    // up.
    EXPECT_TRUE(WaitUntil([&] { return cursor->GetObject().Position().x > 2; }));
    peers.Meet();
}

TEST_F(PartyPickCursorTest, RunningOutOfTimeSendsOneEmptyPick) {
    // Each peer fires the event twice, yet each must hear a single pick. The half second gives a
    // surplus one time to arrive, and a net id of 0 stands for no item.
    GameEventManager::SendEvent(PlacementTimerDoneEvent{});
    GameEventManager::SendEvent(PlacementTimerDoneEvent{});
    RunSeconds(0.5);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].PickableNetID, 0u);
    EXPECT_TRUE(cursor->Frozen() && !cursor->Enabled());
    peers.Meet();
}

TEST_F(PartyPickCursorTest, PlayerInTheBookStaysVisibleToTheOthers) {
    if (!peers.IsHost()) cursor->Disable(true, true);
    ASSERT_TRUE(WaitUntil([&] { return !cursor->Enabled(); }));
    // The cursor is disabled on both peers, but its sprite goes only from the owner's screen.
    EXPECT_EQ(cursor->CursorSprite()->IsEnabled(), peers.IsHost());
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
