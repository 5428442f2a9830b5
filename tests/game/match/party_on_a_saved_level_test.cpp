#include <fmt/format.h>

#include "engine/system/codecs/lzma.h"
#include "engine/system/math/random.h"
#include "game/core/point_block.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/match/control/snapshot_receiver.h"
#include "game/match/scoring/score_keeper.h"
#include "game/match/versus/versus_control.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/match_test.h"

// A party match between processes on a level that a player saved after a long evening of building: it travels to the
// client in many chunks, and afterwards both peers must hold the same level and the same scores.

namespace brambleton {
namespace {

constexpr int SavedPieces = 2500;

int IdOf(int sceneID) {
    return 2'000'000 + 10 * sceneID;
}

/// Painted plain platforms strewn far and wide above the run, turned every way, at places as uneven as glued pieces
/// leave them. Uneven numbers are what keeps a level from compressing to nothing.
std::string SavedLevel() {
    RandomSource random(11);
    std::string blocks;
    for (int sceneID = 0; sceneID < SavedPieces; ++sceneID) {
        blocks += fmt::format(
            R"(<block sceneID="{}" blockID="{}" placeableID="{}" pX="{:.3f}" pY="{:.3f}" pZ="0" rX="0" rY="0" rZ="{}" )"
            R"(sX="1" sY="1" sZ="1" colR="{:.3f}" colG="{:.3f}" colB="{:.3f}"/>)",
            sceneID, random.Range(0, 9), IdOf(sceneID), random.Range(-100.0f, 100.0f), random.Range(8.0f, 60.0f),
            90 * random.Range(0, 4), random.Value(), random.Value(), random.Value());
    }
    return fmt::format(R"(<scene levelSceneName="test/paddock" saveFormatVersion="1">{}</scene>)", blocks);
}

class PartyOnASavedLevel : public MatchTest {
protected:
    PartyOnASavedLevel() : MatchTest(2, LinkQuality::Poor) {
        rules.UsePlaceTimer = true;
        rules.PlaceTime = 2;
        rules.RunTimerLimit = 0;
        rules.SetGameLimitType(GameLimitType::ROUNDS);
        rules.SetMaxRounds(1);
        rules.SetMaxScore(1000);
    }
    ~PartyOnASavedLevel() override { rules = kept; }

    /// What both peers must agree on: every piece by id, kind, place and turn, and every player's points.
    static uint64_t Digest() {
        std::map<int, std::string> lines;
        for (const Placeable* piece : Placeable::AllPlaceables()) {
            if (piece->MarkedForDestruction()) continue;
            const Object& object = piece->GetObject();
            lines[piece->ID] = fmt::format("{} {} {:.2f},{:.2f} {:.0f}", piece->ID, object.Name(), object.Position().x,
                                           object.Position().y, object.Angle());
        }
        std::string text;
        for (const auto& [id, line] : lines) text += line + "\n";
        for (int number : {1, 2}) {
            text += fmt::format("{} has {}\n", number, ScoreKeeper::Instance().GetPlayerTotal(&PlayerOf(number)));
        }
        return std::hash<std::string>{}(text);
    }

    GameSettings& rules = GameSettings::GetInstance();
    const GameSettings kept = GameSettings::GetInstance();
};

TEST_F(PartyOnASavedLevel, TravelsInChunksAndLeavesBothPeersWithTheSamePiecesIdsAndScores) {
    const std::string level = SavedLevel();
    ASSERT_GT(Lzma::Compress(level).size(), SnapshotReceiver::ChunkSize) << "the level must take several chunks";
    Gather();
    if (peers.IsHost()) QuickSaver::levelPortalXml = level;
    Launch(GameMode::PARTY);

    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 90));
    EXPECT_TRUE(QuickSaver::lastLoadedXml == level);
    int restored = 0;
    for (int sceneID = 0; sceneID < SavedPieces; ++sceneID) restored += Placeable::FindByID(IdOf(sceneID)) != nullptr;
    EXPECT_EQ(restored, SavedPieces);
    Screenshot("party_on_a_saved_level");
    const std::vector<uint64_t> before = peers.Share(Digest());
    EXPECT_EQ(before[0], before[1]) << "the peers hold different levels as the run begins";

    ASSERT_TRUE(WaitUntil(
        [] {
            for (int number : {1, 2}) {
                if (PlaysHere(number) && CharacterOf(number).Waiting) return false;
            }
            return true;
        },
        30));
    RunToGoal(1);
    RunIntoPit(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::END, 60));
    RunSeconds(1);
    EXPECT_GT(ScoreKeeper::Instance().GetPlayerTotal(&PlayerOf(1)), 0);
    EXPECT_EQ(ScoreKeeper::Instance().GetPlayerTotal(&PlayerOf(2)), 0);
    const std::vector<uint64_t> after = peers.Share(Digest());
    EXPECT_EQ(after[0], after[1]) << "the peers hold different levels or scores at the end";
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
