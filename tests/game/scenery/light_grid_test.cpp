/*
 * Runs matches on the circuit level and reads the states of its light cells: dark, lit by a
 * passing runner, or solid enough to stand on. Some tests feed the grid a report of solid cells by
 * hand, while the online one lets a real run light them and follows them through the next two runs
 * on two peers. Cells are addressed by column and row, and a report is a flat list in row order,
 * so the grid's width links the two. The runner is steered by position, which ties the helpers to
 * this level's layout.
 */
#include "game/scenery/lights/light_grid.h"

#include <cmath>
#include <set>
#include <vector>

#include "engine/scene/scene.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/scenery/lights/light_cell.h"
#include "quick_rounds.h"

namespace brambleton {
namespace {

constexpr const char* CircuitScene = "TronLevel";

using State = LightCell::State;

class LightGridTest : public QuickRounds {
protected:
    explicit LightGridTest(int peers = 1) : QuickRounds(peers) {}

    static LightGrid& Grid() { return *Scene::Find<LightGrid>(); }

    // Scans row by row from the bottom, so the result is in a fixed order that Hash relies on.
    static std::vector<LightCell*> CellsIn(State state) {
        std::vector<LightCell*> found;
        for (int y = 0; y < Grid().Height(); ++y) {
            for (int x = 0; x < Grid().Width(); ++x) {
                if (Grid().Cell(x, y)->CellState == state) found.push_back(Grid().Cell(x, y));
            }
        }
        return found;
    }

    /// Of the cells in that state, by place, so that peers can compare theirs.
    static uint64_t Hash(State state) {
        // The hash folds in each cell's flat index, x + y * width, in the scan order of CellsIn.
        // Two peers with the same set of cells therefore get the same value, and pointers, which
        // differ between processes, stay out of it.
        uint64_t hash = 1469598103934665603ULL;
        for (const LightCell* cell : CellsIn(state)) {
            hash = (hash ^ static_cast<uint64_t>(cell->xPos + cell->yPos * Grid().Width())) * 1099511628211ULL;
        }
        return hash;
    }

    /// From the start deck, over the first gap and onto deck A.
    void RunOntoDeckA(int player) {
        Character& runner = CharacterOf(player);
        // The lambda both works the jump button and decides when to stop. Dying or being dead ends
        // the steering as well, so a missed jump does not leave it waiting for an x that is never
        // reached; a caller that needs the deck has to check the position itself.
        SteerUntil(player, {1, 0}, [&] {
            const float x = runner.GetObject().Position().x;
            // The jump is held from just before the gap until x reaches -20, and let go everywhere
            // else.
            if (x > -22.7f && x < -20) {
                PadOf(player).Hold(AcceptButton);
            } else {
                PadOf(player).Release(AcceptButton);
            }
            return x > -13 || runner.Dying() || runner.Dead();
        });
        // A runner that dies inside the jump window leaves the lambda with the button still held,
        // so it is released once more here.
        PadOf(player).Release(AcceptButton);
    }

    // Gives the lowest player number that plays on this peer, or 0 if none of the four does.
    static int LocalPlayer() {
        for (int number = 1; number <= 4; ++number) {
            if (PlaysHere(number)) return number;
        }
        return 0;
    }
};

TEST_F(LightGridTest, TheCircuitsGridHasAUnitCellForEverySquareOfItsAreaAllDarkAtFirst) {
    StartMatch(GameMode::PARTY, 1, CircuitScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    EXPECT_EQ(Grid().Width(), 45);
    EXPECT_EQ(Grid().Height(), 12);
    const LightCell& corner = *Grid().Cell(0, 0);
    EXPECT_EQ(corner.GetObject().Position(), Vec3(-21, -3, 0)) << "cell (0, 0) sits on the area's lower corner";
    // The far corner is the lower corner plus 44 and 11 units: -21 + 44 = 23 and -3 + 11 = 8.
    EXPECT_EQ(Grid().Cell(44, 11)->GetObject().Position(), Vec3(23, 8, 0));
    // Columns run from 0 to 44, so 45 is the first one outside and gives null rather than a cell
    // of the next row.
    EXPECT_EQ(Grid().Cell(45, 0), nullptr);
    EXPECT_EQ(CellsIn(State::OFF).size(), 45u * 12u);
    EXPECT_FALSE(corner.ColliderOn());
}

TEST_F(LightGridTest, AReportOfTheWrongLengthIsIgnoredAndALevelResetDarkensEveryCell) {
    StartMatch(GameMode::PARTY, 1, CircuitScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    const size_t cells = static_cast<size_t>(Grid().Width() * Grid().Height());
    // With 540 cells these are an empty report, one cell short, one too many and a very short one.
    // They are filled with true, so even a partly applied report would show up as solid cells.
    for (const size_t length : {size_t(0), cells - 1, cells + 1, size_t(3)}) {
        Grid().RpcReportSolidCells(std::vector<bool>(length, true));
        RunFrames(2);
        EXPECT_TRUE(CellsIn(State::SOLID).empty()) << "a report of " << length << " for " << cells << " cells";
    }

    std::vector<bool> report(cells, false);
    // Cell (3, 2) has the flat index 3 + 2 * 45 = 93.
    report[3 + 2 * static_cast<size_t>(Grid().Width())] = true;
    Grid().RpcReportSolidCells(report);
    RunFrames(2);
    ASSERT_EQ(CellsIn(State::SOLID).size(), 1u);
    EXPECT_EQ(CellsIn(State::SOLID)[0], Grid().Cell(3, 2));
    EXPECT_TRUE(Grid().Cell(3, 2)->ColliderOn()) << "a solid cell can be stood on";

    // A second cell is switched on directly, so the reset has to darken it as well as the one the
    // report made solid.
    Grid().Cell(7, 7)->TurnOn(Grid().Cell(7, 7)->DefaultColour);
    GameEventManager::SendEvent(LevelResetEvent{});
    EXPECT_EQ(CellsIn(State::OFF).size(), cells);
    EXPECT_FALSE(Grid().Cell(3, 2)->ColliderOn());
}

TEST_F(LightGridTest, ARunnerLightsTheCellsAroundItsBodyAsItPasses) {
    StartMatch(GameMode::PARTY, 1, CircuitScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    Character& runner = CharacterOf(1);
    RunOntoDeckA(1);
    RunFrames(10);
    const Vec3 at = runner.GetObject().Position();
    ASSERT_GT(at.x, -14) << "the runner reached deck A";
    // Its feet are on the deck's top, and it lights from half a unit above them.
    const int column = static_cast<int>(std::floor(at.x + 21)), row = static_cast<int>(std::floor(at.y + 0.5f + 3));
    // The sample is made relative to the grid's corner and floored. A runner at x = -12.6 and y =
    // 0.2 gives column floor(8.4) = 8 and row floor(3.7) = 3.
    EXPECT_EQ(Grid().Cell(column, row)->CellState, State::LIT);
    EXPECT_FALSE(Grid().Cell(column, row)->ColliderOn()) << "a lit cell is not yet anything to stand on";
    EXPECT_EQ(Grid().Cell(column, row + 3)->CellState, State::OFF) << "well above its head";
    EXPECT_GT(CellsIn(State::LIT).size(), 8u);
    Screenshot("tron_level_lit");
}

TEST_F(LightGridTest, AStandingRunnerLightsFromHalfAUnitAboveItsPlaceAndACrouchingOneFromItsPlace) {
    StartMatch(GameMode::PARTY, 1, CircuitScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    Character& runner = CharacterOf(1);
    RunOntoDeckA(1);
    RunSeconds(1);
    // The run here left a trail of lit cells. The reset clears it, and the next frames light what
    // the runner touches where it now stands.
    GameEventManager::SendEvent(LevelResetEvent{});
    RunFrames(3);
    const Vec3 at = runner.GetObject().Position();
    const float dx = at.x + 21, dy = at.y + 3;
    const auto rowsLit = [&] {
        std::set<int> rows;
        for (const LightCell* cell : CellsIn(State::LIT)) rows.insert(cell->yPos);
        return rows;
    };
    // The nine points lie 0.4 apart around the sample, so a standing runner's all fall in one row here.
    std::set<int> standing;
    // With dy = 2.0 the standing samples are at 2.1, 2.5 and 2.9, which is row 2 alone.
    for (const float j : {-0.4f, 0.0f, 0.4f}) standing.insert(static_cast<int>(std::floor(dy + 0.5f + j)));
    EXPECT_EQ(rowsLit(), standing);
    EXPECT_EQ(Grid().Cell(static_cast<int>(std::floor(dx)), *standing.begin())->CellState, State::LIT);

    SteerUntil(1, {0, -1}, [&] { return runner.CrouchingDown(); });
    RunFrames(3);
    // Nothing darkens the cells between the two poses, so the rows lit while standing still count.
    // With dy = 2.0 the crouching samples at 1.6, 2.0 and 2.4 add row 1.
    std::set<int> crouching = standing;
    for (const float j : {-0.4f, 0.0f, 0.4f}) crouching.insert(static_cast<int>(std::floor(dy + j)));
    EXPECT_EQ(rowsLit(), crouching) << "crouching lowers the points by half a unit";
}

TEST_F(LightGridTest, SolidCellsThatARunnerTouchesStaySolidAndTheEndOfTheRunDarkensThem) {
    StartMatch(GameMode::PARTY, 1, CircuitScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    RunOntoDeckA(1);
    RunSeconds(1);
    // Only the cells around the runner where it stands are lit, and then made solid under it.
    GameEventManager::SendEvent(LevelResetEvent{});
    RunFrames(3);
    const std::vector<LightCell*> touched = CellsIn(State::LIT);
    ASSERT_FALSE(touched.empty());
    std::vector<bool> report(static_cast<size_t>(Grid().Width() * Grid().Height()), false);
    // The report is built from the cells the runner is touching at this moment, which puts the
    // solid cells where it would otherwise light them again.
    for (const LightCell* cell : touched) report[static_cast<size_t>(cell->xPos + cell->yPos * Grid().Width())] = true;
    Grid().RpcReportSolidCells(report);
    RunFrames(2);
    ASSERT_EQ(CellsIn(State::SOLID).size(), touched.size());

    RunSeconds(0.5);
    for (const LightCell* cell : touched) {
        EXPECT_EQ(cell->CellState, State::SOLID) << "cell " << cell->xPos << ", " << cell->yPos << " is not lit again";
    }
    // The death ends the run, and the wait for PLACE makes sure that the end has been handled
    // before the cells are read.
    RunIntoPit(1);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    for (const LightCell* cell : touched) {
        EXPECT_EQ(cell->CellState, State::OFF) << "cell " << cell->xPos << ", " << cell->yPos;
        EXPECT_FALSE(cell->ColliderOn());
    }
}

/// Two peers, each with one player.
class LightGridOnline : public LightGridTest {
protected:
    // QuickRounds switches the run clock off, but here nobody is sent to die or finish, so the run
    // needs six seconds of clock to end by itself.
    LightGridOnline() : LightGridTest(2) { rules.RunTimerLimit = 6; }

    /// Runs this peer's player east into the grid, if it is the host's.
    void RunIntoTheGrid() {
        const int player = LocalPlayer();
        // Both peers execute the same test body. The other peer returns at once, so its cells can
        // only match through what the host's run brings about.
        if (!peers.IsHost() || player == 0) return;
        RunOntoDeckA(player);
    }
};

TEST_F(LightGridOnline, CellsLitInOneRunAreSolidOnBothPeersInTheNextAndDarkInTheOneAfter) {
    Gather();
    Launch(GameMode::PARTY, CircuitScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    RunIntoTheGrid();
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));

    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    RunFrames(2);
    // Each peer passes its own count and gets back both, indexed by peer.
    const std::vector<uint64_t> counts = peers.Share(CellsIn(State::SOLID).size());
    EXPECT_GT(counts[0], 4u) << "the host's runner lit a trail of cells";
    EXPECT_EQ(counts[0], counts[1]);
    const std::vector<uint64_t> hashes = peers.Share(Hash(State::SOLID));
    EXPECT_EQ(hashes[0], hashes[1]) << "the same cells are solid on both peers";
    for (const LightCell* cell : CellsIn(State::SOLID)) EXPECT_TRUE(cell->ColliderOn());
    EXPECT_TRUE(CellsIn(State::LIT).empty());
    if (peers.IsHost()) Screenshot("tron_level_solid");
    // The cells are remembered by pointer, so the check after the third run starts looks at the
    // same objects even though they are no longer solid.
    const std::vector<LightCell*> solidInRunTwo = CellsIn(State::SOLID);

    // The same way again: the end of this run finds the solid cells not lit, so the next run has them dark.
    RunIntoTheGrid();
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    RunFrames(2);
    const std::vector<uint64_t> after = peers.Share(Hash(State::SOLID));
    EXPECT_EQ(after[0], after[1]);
    for (const LightCell* cell : solidInRunTwo) {
        EXPECT_EQ(cell->CellState, State::OFF) << "cell " << cell->xPos << ", " << cell->yPos;
        EXPECT_FALSE(cell->ColliderOn());
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
