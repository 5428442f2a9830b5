/*
 * Checks that grabbing a stopwatch slows the game once, for a limited time, and what becomes of
 * the stopwatch afterwards. The slow motion is watched from two sides: Timekeeper knows whether a
 * given stopwatch is still a source, and Time::Scale() shows the effect. Free play hides a grabbed
 * stopwatch and a reset brings it back, while party mode marks it for destruction. The online test
 * does the same across two processes, where the surrogate's flag carries the grab.
 */
#include "game/pieces/items/stopwatch.h"

#include "../one_piece_online.h"
#include "../piece_fixture.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "free_play_fixture.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/network_surrogate.h"
#include "game/stage/timekeeper.h"

namespace brambleton {
namespace {

constexpr float SlowedScale = 0.4f;  ///< The template's.

// Asks the first art sprite, so the stopwatch must have one.
bool ArtShown(const Stopwatch& watch) {
    return watch.FindArtSprites().front()->IsEnabled();
}

using StopwatchTest = FreePlayPieceTest;

TEST_F(StopwatchTest, GrabSlowsTheGameOnceHoldsThroughAPauseAndFreePlayBringsItBack) {
    {
        // Carried, it has no surrogate yet, which a grab must do without.
        const Ref<Stopwatch> carried = Template<Placeable>("pieces/items/stopwatch").Instantiate().As<Stopwatch>();
        carried->triggerSlowdown();
        EXPECT_TRUE(carried->Triggered());
        carried->GetObject().DestroyNow();
        RunFrames(2);
        EXPECT_FALSE(Timekeeper::Slowing()) << "a stopwatch that goes takes its slow motion with it";
    }

    const Ref<Stopwatch> watch = PlaceAndRun("items/stopwatch", {-6, 1}).As<Stopwatch>();
    ASSERT_TRUE(watch);
    SteerUntil(1, {1, 0}, [&] { return watch->Triggered(); });
    EXPECT_TRUE(watch->NetSurrogate->BoolVal()) << "the other peers follow";
    EXPECT_FALSE(ArtShown(*watch));
    EXPECT_FALSE(watch->MarkedForDestruction()) << "free play keeps it";
    RunSeconds(1);
    EXPECT_TRUE(Timekeeper::Slowing());
    EXPECT_NEAR(Time::Scale(), SlowedScale, 0.01f);
    Screenshot("stopwatch_slowed");

    // A second trigger during the slow motion. The one source still has to run out below and leave
    // the scale at exactly 1.
    watch->triggerSlowdown();
    GameEventManager::SendEvent(PauseEvent{true, 1});
    RunSeconds(6);
    // During the pause only the source is checked. The scale is read again a second after the game
    // goes on.
    EXPECT_TRUE(Timekeeper::HasSource(watch->GetObject())) << "a pause keeps what is left of it";
    GameEventManager::SendEvent(PauseEvent{false, 1});
    RunSeconds(1);
    EXPECT_NEAR(Time::Scale(), SlowedScale, 0.01f);
    ASSERT_TRUE(WaitUntil([&] { return !Timekeeper::Slowing(); }, 8));
    EXPECT_EQ(Time::Scale(), 1);

    // The character still stands near the stopwatch at (-6, 1). Moved three cells away before the
    // reset, it cannot grab the fresh one at once and spoil the checks below.
    CharacterOf(1).PositionCharacter(Vec3(-9, 1, 0), false);
    RunFrames(2);
    GameEventManager::SendEvent(LevelResetEvent{});
    ASSERT_TRUE(WaitUntil([&] { return watch->Active(); }));
    RunFrames(2);
    EXPECT_FALSE(watch->Triggered());
    EXPECT_TRUE(ArtShown(*watch));
    EXPECT_FALSE(watch->NetSurrogate->BoolVal());
}

TEST_F(StopwatchTest, DyingCharacterPassesThroughIt) {
    const Ref<Stopwatch> watch = PlaceAndRun("items/stopwatch", {-6, 1}).As<Stopwatch>();
    ASSERT_TRUE(watch);
    Character& hero = CharacterOf(1);
    hero.KillCharacter("Test", false, 0, true);
    ASSERT_TRUE(hero.Dying() || hero.Dead());
    hero.PositionCharacter(Vec3(-6, 1, 0), false);
    RunSeconds(0.5);
    // Without this, the last check would pass just as well for a body that never came near.
    EXPECT_TRUE(glm::distance(hero.GetObject().Position2D(), Vec2(-6, 1)) < 1) << "the body reached it";
    EXPECT_FALSE(watch->Triggered());
}

/// Outside free play and challenges a grabbed stopwatch is used up: it goes once its slow motion has run out.
using StopwatchElsewhere = PieceTest;

TEST_F(StopwatchElsewhere, IsTakenAwayOnceItsSlowMotionEnds) {
    GameSettings::GetInstance().SetGameMode(GameMode::PARTY);
    const Ref<Stopwatch> watch = Template<Placeable>("pieces/items/stopwatch").Instantiate().As<Stopwatch>();
    watch->Place(1);
    // No match runs here to start the round, so the test enables and activates the stopwatch
    // itself.
    watch->Enable();
    watch->SetActive(true);
    const Ref<Collider> reach = watch->GetObject().FindChild("Reach")->Find<Collider>();
    EXPECT_TRUE(reach->IsEnabled());
    watch->triggerSlowdown();
    // It is marked at the moment of the grab, but has to stay on as a source until its slow motion
    // is over, as the check two seconds later shows.
    EXPECT_TRUE(watch->MarkedForDestruction());
    RunSeconds(2);
    EXPECT_TRUE(Timekeeper::HasSource(watch->GetObject()));
    ASSERT_TRUE(WaitUntil([&] { return !Timekeeper::HasSource(watch->GetObject()); }, 5));
    RunFrames(2);
    // Children that have been switched off are searched too, so that no collider escapes the
    // check.
    for (const Ref<Collider>& collider : watch->FindAllInChildren<Collider>(Inactive::Include)) {
        EXPECT_FALSE(collider->IsEnabled()) << collider->GetObject().Path();
    }
    GameSettings::GetInstance().SetGameMode(GameMode::FREEPLAY);
}

constexpr Vec2 Spot{-3, 1};

/// Two processes in free play, where the guest, player 2, grabs the stopwatch.
class StopwatchOnline : public OnePieceOnline {
protected:
    // Both processes wait for the grab, though only one moves the character. The guest then steps
    // four cells aside, to (-7, 1), because standing on the spot would grab the stopwatch again
    // after a reset.
    void Grab() {
        if (PlaysHere(2)) CharacterOf(2).PositionCharacter(Vec3(Spot, 0), false);
        ASSERT_TRUE(WaitUntil([] { return Watch()->Triggered(); }, 3));
        peers.Meet();
        if (PlaysHere(2)) CharacterOf(2).PositionCharacter(Vec3(Spot.x - 4, Spot.y, 0), false);
        RunSeconds(0.5);
        peers.Meet();
    }

    static Ref<Stopwatch> Watch() { return Laid<Stopwatch>(); }
};

TEST_F(StopwatchOnline, EveryPeerSlowsForAGrabAndAResetClientWaitsForTheNextOne) {
    LayAndRun("pieces/items/stopwatch", Spot);

    Grab();
    EXPECT_TRUE(Timekeeper::Slowing());

    // The guest resets first, and reads the old grab until the host's answer comes.
    if (!peers.IsHost()) GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(1);
    peers.Meet();
    if (!peers.IsHost()) {
        EXPECT_FALSE(Watch()->Triggered()) << "an old grab does not count again";
    }
    EXPECT_FALSE(Watch()->NetSurrogate->BoolVal());
    // Now the host resets as well, and neither side may take the earlier grab for a new one.
    if (peers.IsHost()) GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(1);
    peers.Meet();
    EXPECT_FALSE(Watch()->Triggered());

    // A second grab shows that turning down the old one has not made the guest deaf to new ones.
    Grab();
    EXPECT_TRUE(Watch()->NetSurrogate->BoolVal());
}

}  // namespace
}  // namespace brambleton
