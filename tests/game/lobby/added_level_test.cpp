/*
 * Adds a level to the game through content files alone and follows it from the treehouse door into
 * the level itself. The fixture's constructor writes a changed levels table, scene, sign and title
 * into a temporary folder and adds that folder as an asset root, all before the treehouse starts.
 * The test then checks that the door, the names, the unlocks, a network message and the save data
 * took the new row. Last, the horse votes at the door and the loaded level must report the same
 * number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/net/wire/net_writer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/system/os/build_info.h"
#include "engine/system/text/strings.h"
#include "game/character/character.h"
#include "game/core/levels/level_table.h"
#include "game/core/state/game_state.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/portals/level_portal.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/message_table.h"
#include "game/platform/scene_path_helper.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/unlocks/unlock_info_library.h"
#include "game/stage/level.h"
#include "support/own_process.h"
#include "support/temporary_folder.h"
#include "support/treehouse_walk.h"

namespace brambleton {
namespace {

namespace fs = std::filesystem;

// Must equal the value attribute of the row written below, since that number is what ties the
// door, the messages and the save data to the level.
constexpr auto Lagoon = static_cast<LevelName>(24);

/// A level that the game's code has never heard of: one more row at the end of the levels table, and its files (a copy
/// of the farm under another name, its title and its sign) in a content folder laid over the game's.
class AddedLevelTest : public TreehouseWalk {
protected:
    // A constructor runs before SetUp and the test body, so the files are in place before the test
    // first asks for the treehouse.
    AddedLevelTest() {
        const fs::path assets = BuildInfo::SourceFolder() / "assets";
        // Swapping the closing tag for the row plus the tag puts the new level last and leaves the
        // game's own rows as they were. The table read here is still the game's, as the overlay is
        // not yet a root.
        Write("data/Levels.xml", ReplaceAll(Assets::Read("data/Levels.xml"), "</Levels>",
                                            R"(  <level value="24" name="LAGOON" scene="Lagoon" portal="28"
         title="LevelNames/Lagoon" music="MUS_Level_Farm" ambience="SFX_Level_Farm_Ambiance"
         door="33.4" sign="lobby/lagoon_sign" unlockStage="0" thumbnail="1 3 40 20"/>
</Levels>)"));
        // The copied scene would otherwise go on calling itself FARM, and the check of thisLevelis
        // at the end would fail.
        Write("scenes/Lagoon.xml",
              ReplaceAll(Assets::Read("scenes/Farm.xml"), R"(thisLevelis="FARM")", R"(thisLevelis="LAGOON")"));
        Write("art/lobby/lagoon_sign.svg", Assets::Read("art/lobby/rooftops_sign.svg"));
        Write("text/english/lagoon.xml",
              R"(<terms><terms category="LevelNames"><term name="Lagoon">Sunken Lagoon</term></terms></terms>)");
        Assets::AddRoot(overlay.Path());
    }

    void Write(const std::string& path, const std::string& text) const {
        const fs::path file = overlay.Path() / path;
        // An ofstream does not make missing folders, and would then write nothing without a word.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    TemporaryFolder overlay;
};

TEST_F(AddedLevelTest, ARowAndItsFilesGiveADoorInTheTreehouseAndALevelBehindIt) {
    // The levels table is read once in a run, so the added row must be there at the first reading, and would stay
    // for any test that came after this one.
    if (RanApartFromTheOtherTests()) return;
    PlayHere();
    Object* doorObject = Scene::FindPath("Doors/Lagoon");
    ASSERT_TRUE(doorObject) << "the treehouse has a door for each row that places one";
    const Ref<LevelPortal> door = doorObject->Find<LevelPortal>();
    EXPECT_EQ(door->targetLevel(), Lagoon);
    // The numbers and names checked on the door are those of the row: portal 28, the sign's
    // picture, and an arrow at 33.4.
    EXPECT_EQ(ToInt(door->portalID()), 28);
    EXPECT_FALSE(door->Locked()) << "its scene is there";
    EXPECT_EQ(doorObject->FindChild("Door/Plate/Sign")->Find<Sprite>()->image.Name(), "lobby/lagoon_sign");
    EXPECT_TRUE(Scene::FindPath("Door Arrows/At 33.4"));

    EXPECT_EQ(LevelSelectController::GetLocalizedLevelName(Lagoon), "Sunken Lagoon");
    EXPECT_EQ(LevelSelectController::GetLevelNameEnumFromSceneName("Lagoon"), Lagoon);
    EXPECT_EQ(ScenePathHelper::GetScenePath("Lagoon"), "Assets/Scenes/MultplayerLevels/Lagoon.xml");
    EXPECT_TRUE(UnlockInfoLibrary::Instance()->GetLevelUnlock(Lagoon)) << "it can be earned like any other";
    MsgSetCustomMusic music;
    music.newLevelMusic = Lagoon;
    // Sends the level through a full round trip: written to bytes, then built again by the message
    // table from its id. The number must survive although it belongs to an added row.
    NetWriter wire;
    wire.Write(music);
    EXPECT_EQ(static_cast<MsgSetCustomMusic&>(*MessageTable::Read({music.Id, nullptr, wire.Data()})).newLevelMusic,
              Lagoon)
        << "peers take its number";
    // The first number past the new row, so the known levels end where the table ends.
    EXPECT_FALSE(IsKnownLevel(static_cast<LevelName>(25)));
    const SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    // Levels are numbered from 0, so number 24 needs 25 entries; the save's list has grown with
    // the table.
    EXPECT_EQ(save.GetStat(Stats::LevelsPlayed).values.size(), 25U);
    EXPECT_TRUE(save.CheckStatBoolArray(Stats::LevelsUnlocked, 24)) << "a fresh save has the levels of stage 0";

    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    horse->PositionCharacter(door->GetObject().Position() + Vec3(0, 0.5f, 0), true);
    // This vote is the last thing the test does to start the level; the wait for the scene below
    // rests on it.
    ASSERT_TRUE(WaitUntil([&] { return door->IsCharacterVoting(*horse); }, 2));
    RunSeconds(1);
    Screenshot("added_level_door");

    ASSERT_TRUE(WaitForScene("Lagoon"));
    RunSeconds(3);
    Screenshot("added_level_lagoon");
    EXPECT_EQ(GameState::GetInstance().SelectedLevel, Lagoon);
    const Ref<Level> level = Scene::Find<Level>();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->thisLevelis, Lagoon);
    // The row's thumbnail "1 3 40 20" fills the two vectors in order, with z left at 0.
    EXPECT_EQ(level->GetThumbnailBounds(), (Bounds{{1, 3, 0}, {40, 20, 0}})) << "the row frames its picture";
}

}  // namespace
}  // namespace brambleton
