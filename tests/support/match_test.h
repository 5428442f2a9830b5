#pragma once

#include <string>

#include "engine/input/input_device.h"
#include "game/character/character.h"
#include "game/core/state/game_mode.h"
#include "game/cursors/piece_placement_cursor.h"
#include "game/match/game_control.h"
#include "game/net/players/game_player.h"
#include "support/session_test.h"

namespace brambleton {

/// Real matches, played with pads.
///
///     StartMatch(GameMode::FREEPLAY, 2);
///     ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
///     MoveCursorTo(1, {3, 4});
///
/// With several peers each has one player, peer n has number n + 1, and every peer makes the same calls. What needs a
/// player's pad does nothing on the other peers, so follow it with a wait for its effect, or with `peers.Meet()`.
class MatchTest : public SessionTest {
protected:
    /// Flat ground with its top at y = 0.5: the start at x = -9.5, the goal at 10, and a pit to the left of the start.
    static constexpr const char* Paddock = "test/paddock";

    static constexpr PadButton AcceptButton = PadButton::Action1;  ///< Also jumps.
    static constexpr PadButton BackButton = PadButton::Action2;    ///< Held, it gives up or switches in free play.
    static constexpr PadButton SprintButton = PadButton::Action3;
    static constexpr PadButton BookButton = PadButton::Action4;
    static constexpr PadButton PauseButton = PadButton::Start;

    explicit MatchTest(int peerCount = 1, LinkQuality quality = LinkQuality::Perfect, uint64_t seed = 1);

    /// `Gather`, `Launch`, and then runs until this peer has set the match up. Change rules and modifiers before.
    void StartMatch(GameMode mode, int couchPlayers = 1, const std::string& scene = Paddock);

    /// Opens the session and seats the players; player n is animal n. `couchPlayers` counts only without other peers.
    void Gather(int couchPlayers = 1);

    /// The same for players who take turns on one pad.
    void GatherOnOnePad(int players);

    /// One player, at the keyboard and the mouse, on a couch.
    void GatherAtTheKeyboard();

    /// Takes everyone to the level behind the loading splash, and runs until this peer has its round controller.
    void Launch(GameMode mode, const std::string& scene = Paddock);

    /// Until the phase has begun on this peer and has been announced.
    [[nodiscard]] static bool WaitForPhase(GamePhase phase, double seconds = 20);

    template <class Control = GameControl>
    static Control& Match() {
        return *GameControl::Current().As<Control>();
    }

    // By network number. These throw for a player who is not in the match.
    static GamePlayer& PlayerOf(int number);
    static Character& CharacterOf(int number) { return *PlayerOf(number).CharacterInstance; }
    static PiecePlacementCursor& CursorOf(int number) {
        return *PlayerOf(number).CursorInstance.As<PiecePlacementCursor>();
    }
    static bool PlaysHere(int number);

    /// Only where the player plays.
    VirtualPad& PadOf(int number) const;

    void Press(int number, PadButton button);

    /// Holds the button, or tilts the stick, until the condition holds.
    void HoldUntil(int number, PadButton button, const std::function<bool()>& condition);
    void SteerUntil(int number, Vec2 direction, const std::function<bool()>& condition);

    /// Steers any cursor of that player until its tip is within a quarter of a cell of a point in the world.
    void MoveCursorTo(int number, const Cursor& cursor, Vec2 point);
    void MoveCursorTo(int number, Vec2 point) { MoveCursorTo(number, CursorOf(number), point); }

    /// In free play, holds back until the player runs; a peer where the player does not play waits for that.
    void SwitchToRunning(int number);

    /// Lifts a placed piece with the player's cursor and carries it a good way off, to `point`; a peer where the player
    /// does not play waits for that.
    void LiftAndCarryOff(int number, Placeable& piece, Vec2 point);

    // In the paddock, or wherever the way is as plain.
    void RunToGoal(int number);
    void RunIntoPit(int number);

    /// Into the pit, and then holds Back to come back, where the rules give lives.
    void FallAndHoldToComeBack(int number);

    /// Whether a dealt piece must rest on or hold on to something.
    static bool NeedsSupport(const Placeable& piece);

private:
    bool hasOtherPeers;
};

}  // namespace brambleton
