#include "../pieces_in_a_match.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/pieces/platforms/pushers/up_blower.h"

namespace brambleton {
namespace {

/// Player 2 lays a blower facing each way, far apart, and player 1 is dropped into each wind in turn.
class Blowers : public PiecesInAMatch {
protected:
    static std::vector<Laid> EveryWayRound() {
        std::vector<Laid> laid;
        for (int turn = 0; turn < 4; ++turn) laid.push_back({"blower", {-12.f + 8 * turn, 6}, 90.f * turn});
        return laid;
    }

    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        std::vector<Ref<Placeable>> pieces;
        for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
            if (piece && piece->Placed() && piece->placedByPlayerNumber == player && piece.As<UpBlower>()) {
                pieces.push_back(piece);
            }
        }
        return pieces;
    }

    /// How far the character gets in a moment from a standstill at `from`.
    static Vec2 DriftFrom(Vec2 from) {
        Character& character = CharacterOf(1);
        character.GetObject().SetPosition(from);
        character.ClearVelocity();
        RunSeconds(DriftTime);
        return character.GetObject().Position2D() - from;
    }

    static constexpr double DriftTime = 0.3;  ///< Seconds: less than it takes to fall out of a sideways wind.
};

TEST_F(Blowers, EveryWayRoundTheyBlowCharactersAlongTheirAirAndSurviveSaveRestorePauseAndReset) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Laid> laid = EveryWayRound();
    LayOut("pieces/platforms/", laid);
    RunSeconds(0.5);
    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(laid, PiecesOf);
    ASSERT_FALSE(restored.empty());

    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(0.5);
    ExpectActive(restored);

    const Vec2 stillAir = DriftFrom({0, 14});
    for (const Ref<Placeable>& blower : restored) {
        const Vec2 along = Rotated({0, 1}, blower->GetObject().Angle());
        SCOPED_TRACE(blower->GetObject().Angle());
        const Vec2 drift = DriftFrom(blower->GetObject().Position2D() + along * 1.5f);
        EXPECT_GT(glm::dot(drift, along), glm::dot(stillAir, along) + 0.5f);
        if (glm::dot(along, Vec2(0, 1)) > 0.5f) {
            EXPECT_GT(drift.y, 0.5f) << "the wind beats gravity";
        }
    }

    // Left in the upward wind, it rides up and floats near the top of the air, where the wind gives out.
    const Vec2 fan = restored[0]->GetObject().Position2D();
    DriftFrom(fan + Vec2(0, 1.5f));
    RunSeconds(2);
    const Vec2 floating = CharacterOf(1).GetObject().Position2D() - fan;
    EXPECT_GT(floating.y, 3.f);
    EXPECT_LT(floating.y, 6.5f);
    Screenshot("blowers_in_a_match");

    PauseAndReset();
    ExpectActive(restored);
}

TEST_F(Blowers, ASolidPieceInTheAirShieldsWhatIsBeyondIt) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    constexpr Vec2 Fan{0, 6};
    for (const auto& [piece, spot] : {std::pair{"platforms/blower", Fan}, {"platforms/crate", Fan + Vec2(0, 3)}}) {
        Template<Placeable>("pieces/" + std::string(piece)).Instantiate({.position = Vec3(spot, 0)})->Place(2);
    }
    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(0.5);

    EXPECT_GT(DriftFrom(Fan + Vec2(0, 0.7f)).y, 0.2f) << "below the crate, the wind lifts";
    EXPECT_LT(DriftFrom(Fan + Vec2(0, 4.3f)).y, -0.3f) << "above it, it falls onto the crate";
}

}  // namespace
}  // namespace brambleton
