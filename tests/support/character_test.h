#pragma once

#include <string>
#include <vector>

#include "game/character/character.h"
#include "support/session_test.h"

namespace brambleton {

class GamePlayer;
class Modifiers;

/// Where things are in the scene "test/course".
namespace Course {

inline constexpr float Floor = -0.5f;
inline constexpr float Wall = -20.5f;    ///< Faces right, 29 high. From here to 19.5 the floor is made of single cells.
inline constexpr float Gap = 39.5f;      ///< Each of these is a left edge. This one is 6 wide.
inline constexpr float WideGap = 65.5f;  ///< 9 wide.
inline constexpr float Shaft = 89.5f;    ///< 1 wide.
inline constexpr float Tunnel = 99.5f;   ///< 4 long, 1 high.
inline constexpr float Goal = 114.5f;

}  // namespace Course

/// Real characters, each driven by a pad, in a level without a round controller. Modifiers are in effect.
///
///     StartCourse();
///     Pad().Tilt({1, 0});
///     ASSERT_TRUE(WaitUntil([&] { return Hero().Dying(); }));
///
/// With several peers each has one player, and every peer makes the same calls.
class CharacterTest : public SessionTest {
protected:
    static constexpr PadButton JumpButton = PadButton::Action1;
    static constexpr PadButton GiveUpButton = PadButton::Action2;
    static constexpr PadButton SprintButton = PadButton::Action3;
    static constexpr PadButton DanceButton = PadButton::Action4;

    using SessionTest::SessionTest;

    /// Runs until all stand on the floor, ready to run: player n at x = 2 * (n - 1).
    void StartCourse(int couchPlayers = 1, const std::string& scene = "test/course");

    /// Those of this peer's players, from 0.
    Character& Hero(int index = 0) const { return *heroes.at(index); }
    VirtualPad& Pad(int index = 0) const { return *pads.at(index); }

    /// This peer's copy; null until it has arrived.
    static Character* CharacterNumbered(int networkNumber);

    /// Call `OnModifiersDynamicChange` on it after changing the size or the game's speed.
    static Modifiers& Mods();

    /// The middle of the underside of its feet. Putting it there also stops it, and runs no frame.
    static Vec2 Soles(const Character& character);
    static void PutSolesAt(Character& character, Vec2 point);

    /// Puts the hero on the floor there, and lets it settle.
    void StandAt(float x, int index = 0);

    /// A solid part of the level.
    static Ref<Object> AddBlock(Vec2 center, Vec2 size);

private:
    static void SpawnCharacterFor(GamePlayer& player);

    std::vector<Ref<Character>> heroes;
};

}  // namespace brambleton
