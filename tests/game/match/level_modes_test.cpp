#include <gmock/gmock.h>
#include <pugixml.hpp>

#include <filesystem>
#include <random>

#include "engine/scene/scene.h"
#include "engine/system/os/build_info.h"
#include "game/stage/level.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

/// A level of the table that has a scene, in one of the modes that it may be played in.
struct LevelInMode {
    std::string scene;
    GameMode mode;
};

void PrintTo(const LevelInMode& level, std::ostream* out) {
    *out << level.scene << " in " << EnumName(level.mode);
}

/// Read from the files themselves, since the tests are listed before the game can load anything.
std::vector<LevelInMode> LevelsInEveryMode() {
    const std::filesystem::path assets = BuildInfo::SourceFolder() / "assets";
    pugi::xml_document table;
    table.load_file((assets / "data/Levels.xml").c_str());
    std::vector<LevelInMode> levels;
    for (const pugi::xml_node row : table.child("Levels").children("level")) {
        const std::string scene = row.attribute("scene").as_string();
        if (!std::filesystem::exists(assets / "scenes" / (scene + ".xml"))) continue;
        const std::string modes = row.attribute("modes").as_string();
        for (const GameMode mode : {GameMode::PARTY, GameMode::CREATIVE, GameMode::CHALLENGE, GameMode::FREEPLAY}) {
            if (modes.empty() || modes.find(EnumName(mode)) != std::string::npos) levels.push_back({scene, mode});
        }
    }
    return levels;
}

/// Four players on pads, pressing at random, in every level and every mode that it offers.
class LevelModesTest : public MatchTest, public testing::WithParamInterface<LevelInMode> {};

TEST_P(LevelModesTest, FourPlayersPressingAtRandomPlayItWithoutAFault) {
    const LevelInMode& level = GetParam();
    StartMatch(level.mode, 4, level.scene);
    ASSERT_TRUE(Scene::Find<Level>());

    static constexpr std::array Buttons{AcceptButton, BackButton, SprintButton, PadButton::LeftBumper,
                                        PadButton::RightBumper};
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(level.scene)) + ToInt(level.mode));
    const auto chance = [&](double share) { return std::uniform_real_distribution<double>(0, 1)(random) < share; };
    const auto pick = [&] { return Buttons[std::uniform_int_distribution<size_t>(0, Buttons.size() - 1)(random)]; };
    std::set<GamePhase> phases;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        for (int number = 1; number <= 4; ++number) {
            VirtualPad& pad = PadOf(number);
            if (chance(0.05))
                pad.Tilt({std::uniform_real_distribution<float>(-1, 1)(random),
                          std::uniform_real_distribution<float>(-0.3f, 1)(random)});
            if (chance(0.04)) pad.Hold(pick());
            if (chance(0.06)) pad.Release(pick());
        }
        RunFrames();
        phases.insert(GameControl::Current()->Phase());
    }
    // Whether random presses place every piece and so come to a run is luck; the match has to get going either way.
    EXPECT_TRUE(phases.contains(GamePhase::PLACE) || phases.contains(GamePhase::PLAY)) << "the match never began";
    Screenshot("level_modes_" + level.scene + "_" + std::string(EnumName(level.mode)));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelModesTest, testing::ValuesIn(LevelsInEveryMode()),
                         [](const testing::TestParamInfo<LevelInMode>& info) {
                             return info.param.scene + "_" + std::string(EnumName(info.param.mode));
                         });

}  // namespace
}  // namespace brambleton
