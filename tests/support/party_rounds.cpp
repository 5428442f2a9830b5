/*
 * Plays party rounds through a virtual pad, one player for each peer, and compares the peers'
 * worlds between rounds. `PlayRound` goes through the box, the placing and the run in the order of
 * the match's phases, and each step waits for the game to reach it. `State` writes down what a
 * peer holds, and `ExpectAllAgree` exchanges only a digest of that text. The rules are changed in
 * the settings that the whole process shares, so they are put back at the end.
 */
#include "support/party_rounds.h"

#include <fmt/format.h>

#include <map>

#include "engine/scene/scene.h"
#include "game/cursors/party_pick_cursor.h"
#include "game/cursors/pickable_block.h"
#include "game/match/scoring/score_keeper.h"
#include "game/match/versus/versus_control.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/network_player_tracker.h"
#include "game/pieces/items/coin.h"
#include "game/pieces/placeable.h"
#include "game/stage/level.h"
#include "support/virtual_pad.h"

namespace brambleton {

// Each peer draws its own spots, and the same seed draws them again: seed 3 gives peer 0 the
// number 300 and peer 1 the number 301. `kept` copies the settings before this body changes them.
PartyRounds::PartyRounds(int players, LinkQuality quality, uint64_t seed)
    : MatchTest(players, quality, seed), luck(100 * seed + peers.Index()), players(players) {
    rules.partyBoxMode = PartyBoxMode::Standard;
    rules.DoublePartyBox = DoublePartyBox::Off;
    rules.UsePlaceTimer = true;
    rules.PlaceTime = 30;
    rules.RunTimerLimit = 15;  // A run that pieces block still ends.
    // Neither a limit nor the score should end the match before a test has played its rounds.
    rules.SetGameLimitType(GameLimitType::NONE);
    rules.SetMaxScore(1000);
}

PartyRounds::~PartyRounds() {
    rules = kept;
}

VersusControl& PartyRounds::Versus() {
    return Match<VersusControl>();
}

std::string PartyRounds::State() const {
    // Ordered by id, so the text does not depend on the order in which a peer lists its pieces.
    std::map<int, std::string> pieces;
    for (const Placeable* piece : Placeable::AllPlaceables()) {
        if (!piece->Placed() || piece->MarkedForDestruction()) continue;
        const Object& object = piece->GetObject();
        pieces[piece->ID] =
            fmt::format("{} {} by {} put at {:.2f},{:.2f} turned {:.0f}, now at {:.2f},{:.2f} turned {:.0f}, damage {}",
                        piece->ID, object.Name(), piece->placedByPlayerNumber, piece->OriginalPosition.x,
                        piece->OriginalPosition.y, ToEuler(piece->OriginalRotation).z, object.Position().x,
                        object.Position().y, object.Angle(), piece->damageLevel);
    }
    std::string text = fmt::format("round {}, start order {}\n", Versus().RoundNumber(), Versus().StartPositions());
    for (const auto& [id, line] : pieces) text += line + "\n";
    for (int number = 1; number <= players; ++number) {
        // A player who has left is out of the scores too.
        if (Session().PlayerTracker->GetGamePlayer(number)) {
            text += fmt::format("{} has {}\n", number, ScoreKeeper::Instance().GetPlayerTotal(&PlayerOf(number)));
        }
    }
    return text;
}

void PartyRounds::ExpectAllAgree(const std::string& when, bool inTheMatch, int present) {
    // Between rounds a coin glides home from wherever each peer saw its carrier leave it: compare it at rest.
    const auto atRest = [] {
        return std::ranges::none_of(Coin::AllCoins, [](const Coin* coin) { return coin->Moving(); });
    };
    if (inTheMatch) {
        EXPECT_TRUE(WaitUntil(atRest, 5)) << "a coin still glides home " << when;
    }
    const std::string state = inTheMatch ? State() : "";
    // Zero stands for a peer that is away, so no state may digest to it.
    const std::vector<uint64_t> digests = peers.Share(inTheMatch ? std::hash<std::string>{}(state) | 1 : 0);
    std::vector<uint64_t> held = digests;
    std::erase(held, 0);
    const bool agree = std::ranges::all_of(held, [&](uint64_t digest) { return digest == held[0]; });
    // A peer that is away leaves only after the exchange, in which each peer takes part.
    if (!inTheMatch) return;
    EXPECT_TRUE(agree) << "the peers disagree " << when << "; peer " << peers.Index() << " holds\n" << state;
    // Zero for `present` means all players. With three players and one away, a test passes 2, and
    // two digests must be left.
    EXPECT_EQ(static_cast<int>(held.size()), present > 0 ? present : players) << "peers in the match " << when;
}

int PartyRounds::PlayersPieces() {
    return static_cast<int>(std::ranges::count_if(Placeable::AllPlaceables(), [](const Placeable* piece) {
        // Players are numbered from 1, so a piece with zero or less was placed by none of them.
        return piece->Placed() && !piece->MarkedForDestruction() && piece->placedByPlayerNumber > 0;
    }));
}

bool PartyRounds::IsPlacing() {
    return Versus().Phase() == GamePhase::PLACE;
}

void PartyRounds::SteerCursorTo(const Cursor& cursor, Vec2 point) {
    VirtualPad& pad = PadOf(Self());
    (void)WaitUntil(
        [&] {
            const Vec2 way = point - cursor.GetObject().Position2D();
            const float distance = glm::length(way);
            // Being near ends the wait before the division below, which therefore never divides by
            // zero.
            if (distance <= 0.25f || !cursor.Enabled() || !IsPlacing()) return true;
            // The tilt follows the distance within limits: 5 units away gives a full tilt, 0.3
            // gives 0.6, so the cursor slows near the point but does not creep.
            pad.Tilt(way / distance * std::clamp(distance, 0.6f, 1.0f));
            return false;
        },
        10);
    // The pad keeps its tilt until told otherwise, so it is centred whether the point was reached
    // or the time ran out.
    pad.Tilt({0, 0});
    RunFrames();
}

void PartyRounds::TakeFromTheBox(const std::function<bool(const PickableBlock&)>& preferred) {
    const auto inTheBox = [&] {
        std::vector<Ref<PickableBlock>> pieces = Scene::FindAll<PickableBlock>();
        std::erase_if(pieces, [](const PickableBlock* piece) { return !piece->InPartybox || !piece->Visible; });
        std::ranges::sort(pieces, {}, [](const PickableBlock* piece) { return piece->GetObject().Position().x; });
        if (preferred) {
            std::ranges::stable_partition(pieces, [&](const PickableBlock* piece) { return preferred(*piece); });
            const auto others =
                std::ranges::find_if_not(pieces, [&](const PickableBlock* piece) { return preferred(*piece); });
            // Drops the others only if at least one piece is preferred; if none is, the whole box
            // stays open to choice.
            if (others != pieces.begin()) pieces.erase(others, pieces.end());
        }
        return pieces;
    };
    const auto holds = [this] {
        const GamePlayer& player = PlayerOf(Self());
        return player.CursorInstance && CursorOf(Self()).Piece();
    };
    const auto boxIsOpen = [&] {
        const Ref<PartyPickCursor>& cursor = PlayerOf(Self()).PartyPickCursor;
        return holds() || (cursor && cursor->Enabled() && !inTheBox().empty());
    };
    ASSERT_TRUE(WaitUntil(boxIsOpen, 30)) << "player " << Self() << " never saw the box open";
    for (int attempt = 0; attempt < 4 && !holds(); ++attempt) {
        const std::vector<Ref<PickableBlock>> pieces = inTheBox();
        if (pieces.empty()) break;
        // Sorted from left to right, the pieces give each player a different first aim. With three
        // pieces, player 2 tries index 1, then 2, then 0, and the list is read anew for each
        // attempt.
        const PickableBlock& choice = *pieces[(Self() - 1 + attempt) % pieces.size()];
        SteerCursorTo(*PlayerOf(Self()).PartyPickCursor, choice.GetObject().Position2D());
        Press(Self(), AcceptButton);
        (void)WaitUntil(holds, 3);
    }
    ASSERT_TRUE(WaitUntil(holds, 10)) << "player " << Self() << " took nothing from the box";
}

Vec2 PartyRounds::RandomSpot(const Placeable& piece) {
    const Level* level = Scene::Find<Level>();
    if (Scene::Name() == Paddock || !level) {
        // A piece that needs support gets a spot at ground height, while the others may hang
        // anywhere in the range above.
        return NeedsSupport(piece) ? Vec2(luck.Range(-7.0f, 14.0f), 1)
                                   : Vec2(luck.Range(-18.0f, 19.0f), luck.Range(2.0f, 15.0f));
    }
    const Rect view = level->GetCameraBounds().Flat();
    return {luck.Range(view.min.x, view.max.x), luck.Range(view.min.y, view.max.y)};
}

void PartyRounds::PlaceWhereItFits() {
    ASSERT_TRUE(WaitUntil([this] { return CursorOf(Self()).Enabled() || !IsPlacing(); }, 20));
    // Counted before the first press, since a drop in this number is what shows that the piece was
    // accepted. A refused spot leaves it as it was, and the loop draws another.
    const int left = Versus().PlacementsLeft(Self());
    const auto placed = [&] { return Versus().PlacementsLeft(Self()) < left || !IsPlacing(); };
    for (int attempt = 0; attempt < 60 && !placed(); ++attempt) {
        const Ref<Placeable> piece = CursorOf(Self()).Piece();
        if (!piece) break;
        const Vec2 spot = RandomSpot(*piece);
        SteerCursorTo(CursorOf(Self()), spot);
        Press(Self(), AcceptButton);
        (void)WaitUntil(placed, 1);
    }
}

void PartyRounds::Run(bool toTheGoal) {
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    const Character& character = CharacterOf(Self());
    ASSERT_TRUE(WaitUntil([&] { return !character.Waiting; }, 20));
    VirtualPad& pad = PadOf(Self());
    pad.Tilt({toTheGoal ? 1.0f : -1.0f, 0});
    int frames = 0;
    (void)WaitUntil(
        [&] {
            // Jumps again and again: accept is pressed at frame 40 and let go at 50, then at 80
            // and 90. The release after the wait covers a run that ends in between.
            if (++frames % 40 == 0) pad.Hold(AcceptButton);
            if (frames % 40 == 10) pad.Release(AcceptButton);
            return character.succeeding || character.Success() || character.Dying() || character.Dead() ||
                   Versus().Phase() != GamePhase::PLAY;
        },
        30);
    pad.Tilt({0, 0});
    pad.Release(AcceptButton);
    // This player may be done while others still run, so it waits here for the phase to end for
    // all.
    ASSERT_TRUE(WaitUntil([] { return Versus().Phase() != GamePhase::PLAY; }, 60)) << "the run never ended";
}

void PartyRounds::PlayRound(int round, bool toTheGoal, const std::function<void()>& beforeTheRun) {
    SCOPED_TRACE(fmt::format("round {}", round));
    ASSERT_EQ(Versus().RoundNumber(), round);
    TakeFromTheBox();
    // A fatal failure in a helper returns only from that helper, so the round has to look for it
    // before it goes on.
    if (HasFatalFailure()) return;
    PlaceWhereItFits();
    if (beforeTheRun) beforeTheRun();
    if (HasFatalFailure()) return;
    Run(toTheGoal);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 90)) << "no next round";
}

}  // namespace brambleton
