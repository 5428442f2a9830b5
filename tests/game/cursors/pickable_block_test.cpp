/*
 * Checks how an item in the book shows its piece: the collider that catches cursors, the growing
 * and lighting up under one, and the cross and fading when the rules leave the piece out. Items
 * are copied from the catalogue by index, and rule changes arrive as network messages sent through
 * the event manager. The looks change over time, so the tests run a fraction of a second before
 * comparing colour, scale and angle.
 */
#include "game/cursors/pickable_block.h"

#include <functional>

#include "cursor_fixture.h"
#include "engine/render/sprite.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/messages/rule_messages.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"

namespace brambleton {
namespace {

class PickableBlockTest : public CursorFixture {
protected:
    // The setting must differ from free play, where pieces stay available whatever their
    // frequency.
    PickableBlockTest() { settings.SetGameMode(GameMode::CREATIVE); }

    static Ref<PickableBlock> Show(int index, Vec2 position = {}) {
        return Instantiate(*catalogue().GetPickableByIndex(index), {.position = ToVec3(position)});
    }

    // Delivers the message as if a peer had sent it, then runs a frame for the items to respond.
    // The event only points at the message, which the caller keeps alive for the call.
    template <class Message>
    static void Receive(const Message& message) {
        GameEventManager::SendEvent(NetworkMessageReceivedEvent{{}, &message});
        RunFrames();
    }

    static const PlaceableMetadataList& catalogue() { return *PlaceableMetadataList::Instance(); }
    GameSettings& settings = GameSettings::GetInstance();
};

TEST_F(PickableBlockTest, EveryPieceHasAnItemWhoseColliderHoldsItsArt) {
    // Makes a grid about twice as wide as it is high. With 50 pieces there are 10 columns, so a
    // cell measures 3.4 and five rows take 17 units.
    const int columns = static_cast<int>(std::ceil(std::sqrt(catalogue().AllBlockListLength() * 2)));
    const float cell = 34.0f / columns;
    for (int index = 0; index < catalogue().AllBlockListLength(); ++index) {
        // The halves aim at the middle of a cell. In that grid, index 12 is column 2 of row 1 and
        // lands at (-8.5, 3.9).
        const Vec2 slot = Vec2(-17, 9) + Vec2(index % columns + 0.5f, -(index / columns) - 0.5f) * cell;
        const Ref<PickableBlock> item = Show(index, slot);
        SCOPED_TRACE(item->Name());
        // Leaves a margin in the cell and caps the scale: a cell of 3.4 with a probability scale
        // of 1 would give 2.89, so 1.5 is used.
        item->setInitialScale(std::min(1.5f, 0.85f * cell * item->BlockProbabilityScale));
        item->isTwitchItem = index == 1;
        EXPECT_EQ(item->blockSerializeIndex, index);
        EXPECT_FALSE(item->ArtSprites.empty());

        const Rect reach = item->PickColliders.at(0)->WorldBounds().Flat();
        // Joining a sprite's bounds to the collider's leaves them unchanged only if the sprite
        // lies wholly inside.
        for (const Sprite* sprite : item->ArtSprites) EXPECT_EQ(reach.Union(sprite->WorldBounds().Flat()), reach);
    }
    settings.SetBlockFrequency(2, 0);
    RunFrames(2);
    Screenshot("pickables");
}

TEST_F(PickableBlockTest, ItGrowsAndLightsUpUnderACursor) {
    const Ref<PickableBlock> item = Show(0);
    const Sprite& art = *item->ArtSprites[0];
    const Ref<PickCursor> cursor = SeatPickCursor(NewPad());
    pad->Tap(PadButton::Action3);  // A cursor hovers only once its player has stirred.
    RunSeconds(0.25);
    EXPECT_EQ(art.color, settings.highlightColor);
    EXPECT_FLOAT_EQ(art.GetObject().WorldScale().x, settings.hoverScaledAmount);
    RunSeconds(0.25);
    // The tilt is looked for only after colour and scale have reached their full values.
    EXPECT_NE(art.GetObject().Angle(), 0);

    cursor->GetObject().SetPosition(Vec2(5, 5));
    RunSeconds(1);
    EXPECT_EQ(art.color, settings.neutralColor);
    EXPECT_FLOAT_EQ(art.GetObject().WorldScale().x, 1);
    EXPECT_EQ(art.GetObject().Angle(), 0);
}

TEST_F(PickableBlockTest, AnItemHiddenOrPausedUnderACursorLightsUpOnceShownOrResumed) {
    const Ref<PickableBlock> item = Show(0);
    const Sprite& art = *item->ArtSprites[0];
    const Ref<PickCursor> cursor = SeatPickCursor(NewPad());
    pad->Tap(PadButton::Action3);
    struct Case {
        const char* what;
        // Called with true to hide or pause the item, and with false to undo that.
        std::function<void(bool)> setAway;
    };
    const Case cases[] = {
        {"hidden", [&](bool away) { item->Enable(!away); }},
        {"paused", [](bool away) { GameEventManager::SendEvent(PauseEvent{.Paused = away}); }},
    };
    for (const Case& test : cases) {
        // Starts each case from a neutral item, so that a highlight left by the case before cannot
        // pass for a new one.
        cursor->GetObject().SetPosition(Vec2(5, 5));
        RunSeconds(1);
        ASSERT_EQ(art.color, settings.neutralColor) << test.what;

        test.setAway(true);
        // The cursor arrives while the item is away and then stays put. The item has to notice it
        // on return without a fresh arrival.
        cursor->GetObject().SetPosition(Vec2(0, 0));
        RunSeconds(0.25);
        test.setAway(false);
        RunSeconds(0.25);
        EXPECT_EQ(art.color, settings.highlightColor) << test.what;
        EXPECT_FLOAT_EQ(art.GetObject().WorldScale().x, settings.hoverScaledAmount) << test.what;
    }
}

TEST_F(PickableBlockTest, PieceThatTheRulesLeaveOutIsCrossedAndFadedExceptInFreePlay) {
    const Ref<PickableBlock> item = Show(0);
    // With its default values the message turns off the piece at index 0, the one shown here.
    MsgSetBlockFrequency off;
    Receive(off);
    EXPECT_FALSE(item->Available());
    EXPECT_TRUE(item->crossOut->IsEnabled());
    EXPECT_EQ(item->ArtSprites[0]->color.a, settings.DisabledObjectInGameAlpha);

    settings.SetGameMode(GameMode::FREEPLAY);
    EXPECT_TRUE(item->Available());
    // In the lobby the item still shows what the rules leave out, even in free play, and with a
    // different alpha from the one used in a game.
    item->InLobby = true;
    Receive(MsgSendAllBlockFrequencies{});
    EXPECT_EQ(item->ArtSprites[0]->color.a, settings.DisabledObjectAlpha);

    MsgSetAllBlockFrequencies defaults;
    // A negative frequency goes back to the default, which makes the piece available again,
    // whereas 0 leaves it out.
    defaults.frequency = -1;
    Receive(defaults);
    EXPECT_TRUE(item->Available());
    EXPECT_FALSE(item->crossOut->IsEnabled());
}

}  // namespace
}  // namespace brambleton
