/*
 * Watches blocks of ice fall in the iceberg level and checks their timing, their range of places,
 * spins and sizes, when they begin to do harm and what they break on. IceLog takes down each block
 * once, from values the block keeps about its own start, and can hash the first few so that two
 * peers can compare them. Other tests follow a single block through its life, send spawn calls
 * straight to the spawner, or place blocks by hand in a test stage.
 */
#include "game/scenery/ice/falling_ice.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_set>

#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/scenery/ice/falling_ice_spawner.h"
#include "quick_rounds.h"

namespace brambleton {
namespace {

constexpr const char* IcebergScene = "Iceberg";

/// Notes each block as it first appears: when, where it came from, its spin and its size.
struct IceLog {
    struct Block {
        int frame;
        Vec2 origin;
        float spin;
        float scale;
    };

    void Look(int frame) {
        for (const Ref<FallingIce>& ice : Scene::FindAll<FallingIce>()) {
            // Serials already noted are skipped, so a block counts once however many frames it
            // falls.
            if (!seen.insert(ice->Serial()).second) continue;
            // The origin does not change during the fall, so it is right even if a peer first sees
            // the block some frames late.
            blocks.push_back({frame, Vec2(ice->Origin()), ice->Spin(), ice->GetObject().LocalScale().x});
        }
    }

    /// Of the first `count` blocks.
    uint64_t Hash(size_t count) const {
        uint64_t hash = 1469598103934665603ULL;
        // The count is cut to the blocks at hand, since asking a span for more than it holds is
        // undefined. With 4 blocks logged, a count of 5 hashes 4.
        for (const Block& block : std::span(blocks).first(std::min(count, blocks.size()))) {
            for (const float value : {block.origin.x, block.origin.y, block.spin, block.scale}) {
                // Hundredths are fine enough to tell blocks apart and coarse enough to pass over
                // tiny float differences. The frame is left out, as peers may see a block at
                // different ones.
                hash = (hash ^ static_cast<uint64_t>(std::lround(value * 100))) * 1099511628211ULL;
            }
        }
        return hash;
    }

    std::unordered_set<uint32_t> seen;
    std::vector<Block> blocks;
};

class FallingIceTest : public QuickRounds {
protected:
    explicit FallingIceTest(int peers = 1) : QuickRounds(peers) {}

    static FallingIceSpawner& Spawner() { return *Scene::Find<FallingIceSpawner>(); }
};

TEST_F(FallingIceTest, BlocksComeEveryFewSecondsInEveryPhaseAlongTheLineAboveTheBerg) {
    StartMatch(GameMode::PARTY, 1, IcebergScene);
    IceLog log;
    // 40 seconds with gaps of at most 3.6 leave room for eleven gaps, so the ten blocks asked for
    // below come even at the slowest pace.
    for (int frame = 0; frame < 40 * 60; ++frame) {
        RunFrames();
        log.Look(frame);
    }
    ASSERT_GE(log.blocks.size(), 10u);
    for (size_t i = 1; i < log.blocks.size(); ++i) {
        const float gap = static_cast<float>(log.blocks[i].frame - log.blocks[i - 1].frame) / 60;
        // The 0.05 seconds to either side are three frames, which allows for blocks being noticed
        // only in whole steps.
        EXPECT_GE(gap, 1.6f - 0.05f) << "the scene asks for 2.6 seconds, give or take one";
        EXPECT_LE(gap, 3.6f + 0.05f);
    }
    for (const IceLog::Block& block : log.blocks) {
        EXPECT_GE(block.origin.x, -14);
        EXPECT_LE(block.origin.x, 18);
        EXPECT_FLOAT_EQ(block.origin.y, 16);
        EXPECT_LE(std::abs(block.spin), 120);
        EXPECT_GE(block.scale, 0.8f);
        EXPECT_LE(block.scale, 1.3f);
    }
}

TEST_F(FallingIceTest, ABlockIsHarmlessAtFirstShattersOnTheGroundAndHoldsItsFlightInAPause) {
    StartMatch(GameMode::PARTY, 1, IcebergScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    Ref<FallingIce> ice;
    ASSERT_TRUE(WaitUntil(
        [&] {
            ice = Scene::Find<FallingIce>();
            // Takes only a block that has just appeared, so that its harmless time is still ahead.
            // Blocks are at most about 3.6 seconds apart, so one comes within the 5 seconds.
            return ice && ice->Age() < 0.1f;
        },
        5));
    // The ages 0.4 and 0.6 lie on either side of the moment when the block turns harmful, so the
    // test does not hang on the exact frame.
    ASSERT_TRUE(WaitUntil([&] { return ice->Age() >= 0.4f; }, 1));
    EXPECT_FALSE(ice->Harmful()) << "a block is harmless while it breaks loose";
    ASSERT_TRUE(WaitUntil([&] { return ice->Age() >= 0.6f; }, 1));
    EXPECT_TRUE(ice->Harmful());

    Press(1, PauseButton);
    ASSERT_TRUE(WaitUntil([] { return GameState::GetInstance().Paused; }, 2));
    // Noted only after the pause has taken hold, since the block goes on falling until then.
    const Vec3 held = ice->GetObject().Position();
    RunSeconds(1);
    EXPECT_EQ(ice->GetObject().Position(), held) << "a pause holds the block where it is";
    EXPECT_EQ(ice->Velocity(), Vec2(0));
    Press(1, PauseButton);
    ASSERT_TRUE(WaitUntil([] { return !GameState::GetInstance().Paused; }, 2));
    // Gives the block a moment to take up its fall again before its velocity is read.
    RunFrames(2);
    EXPECT_LT(ice->Velocity().y, -1) << "it falls on as fast as it fell";
    EXPECT_EQ(ice->Spin(), 0) << "but no longer spins";

    // Every block that comes down on the berg shatters there, long before its life is out.
    ASSERT_TRUE(WaitUntil([&] { return !ice; }, 4));
}

TEST_F(FallingIceTest, ANewPhaseSweepsAwayEveryBlockAndAnUnknownVariantIsIgnored) {
    StartMatch(GameMode::PARTY, 1, IcebergScene);
    // Makes sure that blocks fall before the run starts, so there is something for the new phase
    // to sweep away.
    ASSERT_TRUE(WaitUntil([] { return !Scene::FindAll<FallingIce>().empty(); }, 10));
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    RunFrames();
    EXPECT_TRUE(Scene::FindAll<FallingIce>().empty()) << "the run starts with a clear sky";

    // The x of 40 and -40 lie outside the -14 to 18 where the spawner drops its own blocks, so
    // each call can be told by its origin. The refused variant goes first, which also shows that
    // it does not keep the next call from working.
    Spawner().RpcSpawnIceBlock(3, {40, 40, 0}, 0, 0, 1);
    Spawner().RpcSpawnIceBlock(1, {-40, 40, 0}, 0, 0, 1);
    RunFrames(3);
    bool unknown = false, known = false;
    for (const Ref<FallingIce>& ice : Scene::FindAll<FallingIce>()) {
        // Whole numbers like these are exact in a float, so a plain comparison will do.
        unknown |= ice->Origin().x == 40;
        known |= ice->Origin().x == -40;
    }
    EXPECT_FALSE(unknown) << "the berg has three variants, 0 to 2";
    EXPECT_TRUE(known);
}

TEST_F(FallingIceTest, ATriggerShapedLikeACharacterLetsABlockThroughAndAShelfBreaksIt) {
    StartMatch(GameMode::PARTY, 1, "test/stage/rooms");
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    const Template<FallingIce> block("scenery/ice/falling_ice");
    // Both start at the same height and differ only in what lies below them, the character's shape
    // for one and the shelf for the other.
    Ref<FallingIce> throughTheCharacter = block.Instantiate({.position = Vec3(-6, 11, 0)});
    Ref<FallingIce> ontoTheShelf = block.Instantiate({.position = Vec3(2, 11, 0)});
    // Starts above any height the blocks have and then only falls. The last height seen before a
    // block breaks tells where it broke.
    float lowestThrough = 100, lowestOnto = 100;
    for (int frame = 0; frame < 3 * 60 && (throughTheCharacter || ontoTheShelf); ++frame) {
        RunFrames();
        if (throughTheCharacter) lowestThrough = std::min(lowestThrough, throughTheCharacter->GetObject().Position().y);
        if (ontoTheShelf) lowestOnto = std::min(lowestOnto, ontoTheShelf->GetObject().Position().y);
    }
    EXPECT_LT(lowestThrough, 5) << "it fell on past the character's shape";
    EXPECT_GT(lowestOnto, 7) << "it broke on the shelf's top";
    EXPECT_FALSE(throughTheCharacter) << "and then on the ground";
    EXPECT_FALSE(ontoTheShelf);
}

/// Two peers, each with one player.
class FallingIceOnline : public FallingIceTest {
protected:
    FallingIceOnline() : FallingIceTest(2) { rules.RunTimerLimit = 8; }
};

TEST_F(FallingIceOnline, BothPeersDropTheSameBlocksAtTheSamePlaces) {
    Gather();
    Launch(GameMode::PARTY, IcebergScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    IceLog log;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        RunFrames();
        log.Look(frame);
    }
    ASSERT_GE(log.blocks.size(), 3u);
    // A block that the host made in the last frames may not have reached the client yet.
    const std::vector<uint64_t> counts = peers.Share(log.blocks.size());
    // The larger minus the smaller, because the counts are unsigned and 4 - 5 would wrap round to
    // a huge number.
    EXPECT_LE(std::max(counts[0], counts[1]) - std::min(counts[0], counts[1]), 1u);
    // Compares only the blocks that both peers have. With counts of 5 and 4 each side hashes its
    // first 4, and a block still on its way does no harm.
    const std::vector<uint64_t> hashes = peers.Share(log.Hash(std::min(counts[0], counts[1])));
    EXPECT_EQ(hashes[0], hashes[1]) << "the same blocks from the same places";
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
