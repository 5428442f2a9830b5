/*
 * Checks that a built level survives being saved, listed and restored, and that damaged, oversized
 * or contradictory snapshots are refused or loaded in part. The tests drive a live match: they
 * place pieces or compose snapshot XML, hand it to the saver, then look pieces up by ID or capture
 * the level again and search the text. Saving, listing and reading report through callbacks, so
 * the helpers run frames until the answer arrives. The richest test runs its own executable a
 * second time and compares a text description of the level across the two processes. The last
 * tests run with two peers, where the host alone supplies the level.
 */
#include <cstdlib>

#include "engine/render/images/picture.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/math/random.h"
#include "engine/system/os/build_info.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/pieces/multipiece_block.h"
#include "game/pieces/multipiece_part.h"
#include "game/pieces/transport/teleporter.h"
#include "game/saves/ramfs/ram_fs.h"
#include "game/saves/snapshots/level_thumbnail_cache.h"
#include "game/saves/snapshots/snapshot_format.h"
#include "snapshot_fixture.h"
#include "support/image_of_files.h"

namespace brambleton {

// A piece with state that plain blocks need not have: a turning direction and an initial damage
// level. DescribeLevel prints both, so losing either of them in a snapshot changes the compared
// text.
class Keepsake : public Placeable {
public:
    RotationDirections RotationDirection() const override { return direction; }
    void SetRotationDirection(RotationDirections value) override { direction = value; }
    // Sets the current and the initial damage together and ignores the flag.
    void SetInitialDamageLevel(int damage, bool) override { damageLevel = initialDamage = damage; }

private:
    RotationDirections direction = RotationDirections::CounterClockwise;
};
REGISTER_COMPONENT(Keepsake);

// Adds nothing to Teleporter; it gives the tests a registered teleporter type of their own.
class Wormhole : public Teleporter {};
REGISTER_COMPONENT(Wormhole);

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Need = ExpectedLog::Need;

/// What the players would notice of every piece, a line for each.
std::string DescribeLevel() {
    // Ordered by ID, so the text does not depend on the order in which a process happens to list
    // its pieces.
    std::map<int, std::string> lines;
    for (const Placeable* piece : Placeable::AllPlaceables()) {
        if (piece->MarkedForDestruction()) continue;
        const Object& object = piece->GetObject();
        // Rounding to tenths hides small float differences between a built and a restored level:
        // 6.5 and 6.501 both print as 65.
        const auto tenths = [](Vec2 v) { return fmt::format("{},{}", RoundToInt(v.x * 10), RoundToInt(v.y * 10)); };
        // Appending instead of assigning keeps both lines if two pieces share an ID, so a
        // duplicate shows up in the comparison.
        lines[piece->ID] += fmt::format("{} {} at {} right {} scale {} colour {} damage {} {} placed {}\n", piece->ID,
                                        object.Path(), tenths(object.Position()), tenths(object.Right()),
                                        tenths(object.LocalScale()), piece->CustomColor.ToHex(), piece->damageLevel,
                                        EnumName(piece->RotationDirection()), piece->Placed());
    }
    std::string text;
    for (const auto& [id, line] : lines) text += line;
    return text;
}

// Runs its tests against both ways of storing snapshots. The parameter is true when they live
// inside one image file that has to be mounted, and false when they are plain files in folders.
// Helpers that touch storage branch on it, so the test bodies read the same for both.
class RichLevelTest : public SnapshotTest, public testing::WithParamInterface<bool> {
protected:
    // Takes a piece through the steps of a player's turn: it gets its ID, is picked up, moved and
    // placed. The position is set while the piece is held, and the frames before and after placing
    // let the game react, for example by gluing it to a neighbour. A scaleX of -1 mirrors the
    // piece.
    Ref<Placeable> Put(const std::string& name, Vec2 position, float angle = 0, float scaleX = 1) {
        Ref<Placeable> piece = Template<Placeable>("pieces/" + name).Instantiate({.rotation = FromAngle(angle)});
        // The counter goes up before use, so the pieces of one test get the numbers 1, 2, 3 and so
        // on, and no two share a pick.
        piece->GenerateIDOnPick(++picks, 1);
        piece->GetObject().SetLocalScale({scaleX, 1, 1});
        piece->PickUp();
        piece->EnablePlacement(true);
        piece->GetObject().SetPosition(position);
        RunFrames(2);
        piece->Place(1);
        RunFrames(2);
        return piece;
    }

    // Builds a level with one example of each thing a snapshot has to carry: a turned piece, a
    // mirrored one, glued ones, custom colour, direction and damage, a moved piece of the level
    // itself and a destroyed one. Order matters, because a piece can stick only to something
    // already standing.
    void Build() {
        Put("platforms/plank", {-3, 4}, 90);
        Put("platforms/stairs", {6.5f, 6.5f}, 0, -1);
        Put("platforms/crate", {-6, 7});
        // The crate one unit below was placed just before, and the thorn must have taken it as its
        // parent. Without that link the level would not test the saving of glued pieces.
        EXPECT_TRUE(Put("test/thorn", {-6, 8})->ParentPiece);

        // Two of the strip's five parts find something to stick to.
        Put("platforms/crate", {0, 4});
        Put("platforms/crate", {2, 4});
        Put("test/strip", {1, 5});

        const Ref<Placeable> keepsake = Put("test/keepsake", {0.5f, 9.5f});
        // These three values differ from the ones a new keepsake starts with, so a restore that
        // forgot them could not pass by luck.
        keepsake->SetColor({1, 0.4f, 0.6f, 1});
        keepsake->SetRotationDirection(RotationDirections::Clockwise);
        keepsake->SetInitialDamageLevel(2, true);

        PieceAt("Start").GetObject().SetPosition(Vec2(-11.5f, 3));
        PieceAt("Start").Place(1);
        Placeable& goal = PieceAt("Goal");
        // The event carries a pointer to the goal, so it goes out while the piece still exists.
        // The new goal placed afterwards is an ordinary added piece, and the snapshot has to
        // record both the loss and the addition.
        GameEventManager::SendEvent(DestroyPieceEvent{&goal, 1});
        goal.DestroySelf(false, false, true);
        Put("goal", {12, 1});
        RunFrames(5);
    }

    // Does nothing for plain folders. For the image it waits until the load has called back,
    // because listing, saving and reading go through the mounted image afterwards.
    void MountIfInUse() {
        if (!GetParam()) return;
        bool mounted = false;
        RamFS::LoadFromDisk([&] { mounted = true; });
        ASSERT_TRUE(WaitUntil([&] { return mounted; }));
    }

    // Names come back without the extension but with the type mark: Castle.v.snapshot is listed as
    // Castle.v. If the answer does not come in time, the expectation fails and value() then
    // throws, which ends the test instead of returning an empty list.
    static QuickSaver::Names List() {
        std::optional<QuickSaver::Names> names;
        QuickSaver::GetLocalSaveFilenamesWithoutExtensions(".snapshot", [&](const auto& found) { names = found; });
        EXPECT_TRUE(WaitUntil([&] { return names.has_value(); }));
        return names.value();
    }

    // Saves and waits for the callback, then returns the bare file name, so that tests can compare
    // names without knowing the data folder. The success flag is ignored here; the name is what
    // the callers check.
    static std::string Save(const std::string& name, LevelTypes type) {
        std::optional<std::string> path;
        Saver().DoLocalSave(name, type, false, [&](bool, const std::string& file) { path = file; });
        EXPECT_TRUE(WaitUntil([&] { return path.has_value(); }));
        return Files::Path(path.value()).filename();
    }

    // Reads the stored bytes from wherever the parameter puts them. Paths inside the image start
    // at its own root, while the folder variant goes through the data folder on disk.
    static Bytes ReadLevel(const std::string& name) {
        if (!GetParam()) return Files::ReadBytes(DataFolder::Path() / "snapshots" / name);
        std::optional<Bytes> content;
        RamFS::AddReadFileOperation("/snapshots/" + name, [&](auto, const Bytes& bytes) { content = bytes; });
        EXPECT_TRUE(WaitUntil([&] { return content.has_value(); }));
        return content.value();
    }

    // The second process's half of the round trip. It copies the first run's data folder over its
    // own, mounts and lists the saves, checks the thumbnail, then starts a match from the stored
    // snapshot and compares the level with the description the first run left behind.
    void RestoreFrom(const Files::Path& earlierRun) {
        using Copy = std::filesystem::copy_options;
        // The copy comes before mounting, as the image is loaded from disk and would otherwise
        // lack the earlier run's saves. Existing files are overwritten because this process may
        // already have written some of its own.
        std::filesystem::copy(earlierRun, DataFolder::Path(), Copy::recursive | Copy::overwrite_existing);
        Gather();
        MountIfInUse();
        ASSERT_THAT(List(), ElementsAre("Castle.v"));

        Image thumbnail;
        LevelThumbnailCache::Instance().LoadLocalSaveThumbnail("Castle",
                                                               [&](const Image& image) { thumbnail = image; });
        ASSERT_TRUE(WaitUntil([&] { return !!thumbnail; }));
        // The proportions are compared, not the pixels: 512 by 366 is about 1.399, with a
        // hundredth of tolerance.
        EXPECT_NEAR(thumbnail.Size().x / thumbnail.Size().y, 512.0 / 366, 0.01);

        // The level has to be handed over before the launch, since the match picks it up while
        // starting.
        QuickSaver::levelPortalXml =
            GetXmlString(*QuickSaver::TryLoadSnapshotXMLFromBytes(ReadLevel("Castle.v.snapshot")));
        Launch(GameMode::FREEPLAY);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
        RunFrames(5);
        EXPECT_EQ(DescribeLevel(), Files::ReadText(earlierRun / "expected.txt"));
        // Capturing the restored level must still record that the original goal is gone. Otherwise
        // a second save of the same level would bring it back.
        EXPECT_THAT(Capture(), HasSubstr(R"(<destroyed path="Goal"/></scene>)"));
        QuickSaver::GetCurrentSceneThumbnailTexture().SavePng(BuildInfo::BuildFolder() / "screenshots/thumbnail.png");
    }

    ImageOfFiles images{GetParam()};
    int picks = 0;
};

INSTANTIATE_TEST_SUITE_P(FoldersOrImage, RichLevelTest, testing::Bool());

// One body serves two processes. The first run finds no environment variable, so it builds, saves
// and writes down what the level looks like. It then starts the same executable with the variable
// set to its data folder, and that run turns off into RestoreFrom. A new process guarantees that
// nothing is restored from memory.
TEST_P(RichLevelTest, IsSavedListedAndRestoredTheSameInANewProcess) {
    constexpr const char* EarlierRun = "BRAMBLETON_TEST_EARLIER_RUN";
    if (const char* folder = std::getenv(EarlierRun)) return RestoreFrom(folder);

    StartBuilding();
    MountIfInUse();
    Build();
    ASSERT_EQ(Save("Castle", LevelTypes::Versus), "Castle.v.snapshot");
    QuickSaver::SaveLocalThumbnail("Castle");
    Files::Write(DataFolder::Path() / "expected.txt", DescribeLevel());
    // Save has waited for the snapshot, but nothing has waited for the thumbnail. These frames
    // give it time to reach the disk before the files are checked and copied.
    RunFrames(30);
    // The two checks are opposites: with the image in use its file exists and no loose thumbnail
    // does, and with folders it is the other way round.
    EXPECT_EQ(Files::Exists(DataFolder::Path() / "ramfs/snapshots.fs"), GetParam());
    EXPECT_EQ(Files::Exists(DataFolder::Path() / "snapshots/thumbnails/l_Castle.jpg"), !GetParam());

    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    // The shell reads the leading assignment as an environment variable for this one command, and
    // the quotes keep paths with spaces whole. For a parameterised test the suite and test names
    // include the instance and the parameter's index, so the filter selects this very variant.
    const std::string again =
        fmt::format("{}='{}' '{}' --gtest_filter={}.{}", EarlierRun, DataFolder::Path().string(),
                    std::filesystem::read_symlink("/proc/self/exe").string(), test.test_suite_name(), test.name());
    // The test program exits with 0 when its tests pass, so a failed expectation in the second
    // process fails this one too.
    EXPECT_EQ(std::system(again.c_str()), 0);
}

TEST_P(RichLevelTest, NamesNeverCollideOrLeaveTheFolder) {
    StartBuilding();
    MountIfInUse();
    EXPECT_EQ(Save("Castle", LevelTypes::Challenge), "Castle.c.snapshot");
    // Outer spaces are trimmed, leaving a name that is already taken. The existing save is
    // Castle.c.snapshot and the new one would be Castle.snapshot, yet it still gets the suffix:
    // names are compared without their type mark.
    EXPECT_EQ(Save(" Castle ", LevelTypes::Any), "Castle_1.snapshot");
    // Slashes turn into underscores while dots stay, so a name cannot climb out of the snapshots
    // folder.
    EXPECT_EQ(Save("../a/b", LevelTypes::Any), ".._a_b.snapshot");

    // A name of nothing but spaces counts as no name and gets an automatic one with a running
    // number.
    const std::string first = Save("  ", LevelTypes::Versus);
    ASSERT_THAT(first, testing::EndsWith(".001.v.snapshot"));
    // Takes the next number by hand, reusing the part before the first dot. The following
    // automatic name must step over it to 003.
    Save(first.substr(0, first.find('.')) + ".002", LevelTypes::Any);
    EXPECT_THAT(Save("", LevelTypes::Any), testing::EndsWith(".003.snapshot"));

    std::string found;
    QuickSaver::FindLocalSaveFilenameWithoutExt("Castle", [&](const std::string& name) { found = name; });
    QuickSaver::RecountLocalSaves({});
    RunFrames(5);
    EXPECT_EQ(found, "Castle.c");
    // The six are Castle.c, Castle_1, .._a_b and the three numbered ones. Lookup and recount both
    // answer later, hence the frames before the checks.
    EXPECT_EQ(QuickSaver::numLocalSaves, 6);
    EXPECT_THAT(QuickSaver::GetThumbnailFilenameForLocalSave("../../x"), testing::EndsWith("thumbnails/l_.._.._x.jpg"));

    if (GetParam()) return;  // The image lists its names before each save; two saves of one frame see the same list.
    std::vector<std::string> together;
    // Both saves start before any frame runs, so the second must see Tower as taken although the
    // first has not been finished.
    for (int i = 0; i < 2; ++i) {
        Saver().DoLocalSave("Tower", LevelTypes::Any, false,
                            [&](bool, const std::string& file) { together.push_back(Files::Path(file).filename()); });
    }
    EXPECT_THAT(together, testing::IsEmpty()) << "the level is compressed and written off the frame";
    ASSERT_TRUE(WaitUntil([&] { return together.size() == 2; }));
    EXPECT_THAT(together, testing::ElementsAre("Tower.snapshot", "Tower_1.snapshot"));
}

// The name has 300 characters, more than the 255 bytes that common Linux file systems allow, so
// the file cannot be created. The flag starts as true, which means that a callback that never
// comes fails the test as well as a wrong answer would.
TEST_F(SnapshotTest, AFailedSaveLeavesNoFile) {
    StartBuilding();
    ExpectedLog failed("Couldn't save file: ");
    bool saved = true;
    Saver().DoLocalSave(std::string(300, 'x'), LevelTypes::Any, false, [&](bool success, auto&) { saved = success; });
    RunFrames(1);
    EXPECT_FALSE(saved);
    EXPECT_THAT(Files::List(DataFolder::Path() / "snapshots"), testing::IsEmpty());
}

TEST_F(SnapshotTest, AnAutomaticNameThatAKillLeftEmptyIsGoneAtTheNextStart) {
    StartBuilding();
    bool saved = false;
    Saver().DoLocalSave("", LevelTypes::Any, false, [&](bool success, auto&) { saved = success; });
    ASSERT_TRUE(WaitUntil([&] { return saved; }));
    // Reserved, as when the game is killed before the level is written into it.
    const std::string reserved = QuickSaver::GetValidFilename("", LevelTypes::Versus);
    // Asking for a valid filename already creates the file, empty, to hold the name. An empty file
    // is therefore the trace of a save that was not finished.
    ASSERT_EQ(Files::Inspect(reserved).size, 0);

    QuickSaver::RemoveUnfinishedLocalSaves();
    const std::vector<Files::Entry> left = Files::List(DataFolder::Path() / "snapshots", QuickSaver::Extension);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(QuickSaver::TryLoadSnapshotXMLFromPath(left[0].path));
}

// Loads one level that covers several rules of restoring. Angles snap to the nearest quarter turn,
// so 44 becomes 0, 46 becomes 90 and 271 becomes 270. Block 3 names block 4 as its destination
// before that block appears in the text, so pairing cannot rely on document order.
TEST_F(SnapshotTest, RestoringSnapsTurnsPairsTeleportersAndCountsFullness) {
    StartBuilding();
    const std::string xml =
        Level(Block(0, R"(rZ="44")") + Block(1, R"(rZ="46")") + Block(2, R"(rZ="271")", "Keepsake") +
              Block(3, R"(teleporterDestinationID="4")", "Wormhole") + Block(4, "", "Wormhole") +
              R"(<moved path="Start" placeableID="-5" pX="3"/><mods GravityMode="1"/>)");
    ExpectedLog otherPiece("Could not find placeable with ID -5 at Start");
    ASSERT_TRUE(Saver().LoadXmlSnapshotFromString(xml));

    EXPECT_NEAR(Restored(0)->GetObject().Angle(), 0, 0.01);
    EXPECT_NEAR(Restored(1)->GetObject().Angle(), 90, 0.01);
    EXPECT_NEAR(Restored(2)->GetObject().Angle(), 270, 0.01);
    const Ref<Teleporter> paired = Restored(3).As<Teleporter>();
    EXPECT_EQ(paired->startupLinkedTeleporter, Restored(4));
    EXPECT_FALSE(Restored(4).As<Teleporter>()->preventAutoConnectOnSpawn) << "its placement uses the flag up";
    // The moved element gives x as 3 but an ID that no piece has. The piece found at that path is
    // a different one, so it is left where it was.
    EXPECT_EQ(PieceAt("Start").GetObject().Position().x, -9.5f);
    EXPECT_EQ(QuickSaver::CalculateLevelFullness(), 7);
    EXPECT_EQ(QuickSaver::CalculateLevelFullnessFromXML(*ParseXml(xml)), 7);

    paired->Destination = paired->startupLinkedTeleporter;
    // A piece in a player's hand is not part of the level, so the capture must leave it out. Its
    // ID, 1000010, is long enough that searching the text for it finds nothing else by chance.
    Restored(1)->PickUp();
    EXPECT_THAT(Capture(), HasSubstr("teleporterDestinationID"));
    EXPECT_THAT(Capture(), Not(HasSubstr(std::to_string(IdOf(1)))));

    Saver().QuickClear(true);
    EXPECT_FALSE(Restored(0));
    EXPECT_THAT(Capture(), Not(HasSubstr("<block")));
}

// A tie goes to the even quarter: 45 / 90 is 0.5 and rounds to 0, 135 / 90 is 1.5 and rounds to 2,
// which is 180 degrees. The last two cases lie just beside the tie and round the ordinary way.
TEST_F(SnapshotTest, PieceStoredHalfwayBetweenQuartersRestoresAtTheEvenOne) {
    StartBuilding();
    const std::vector<std::pair<std::string_view, float>> turns{
        {"45", 0}, {"135", 180}, {"-45", 0}, {"44.9", 0}, {"45.1", 90}};
    std::string blocks;
    for (size_t index = 0; index < turns.size(); ++index) {
        blocks += Block(index, fmt::format(R"(pX="{}" rZ="{}")", index * 3, turns[index].first));
    }
    ASSERT_TRUE(Saver().LoadXmlSnapshotFromString(Level(blocks)));
    for (size_t index = 0; index < turns.size(); ++index) {
        // Brings a negative angle into the range from 0 to 360, so -90 is compared as 270.
        const float turned = std::fmod(Restored(index)->GetObject().Angle() + 360, 360);
        EXPECT_NEAR(turned, turns[index].second, 0.01) << "rZ=" << turns[index].first;
    }
}

TEST_F(SnapshotTest, ModifiersTravelWithTheLevelUnlessTheLobbyForcesItsOwn) {
    StartBuilding();
    Modifiers& modifiers = Modifiers::GetInstance();
    modifiers.SetModsApplied(true);
    modifiers.GravityMode = 1;
    const std::string heavy = Capture();
    EXPECT_TRUE(QuickSaver::CheckNonDefaultModsFromXML(*ParseXml(heavy)));
    // The same level captured with the flag set reports no changed modifiers, although gravity is
    // still changed in the match.
    EXPECT_FALSE(QuickSaver::CheckNonDefaultModsFromXML(*Saver().GetCurrentXmlSnapshot(true)));

    // A level that says nothing about modifiers puts them back to their defaults; it does not keep
    // those of the level before. Once the lobby forces its own, the same load leaves gravity at 1.
    Saver().LoadXmlSnapshotFromString(Level(""));
    EXPECT_EQ(modifiers.GravityMode, 0);
    Saver().LoadXmlSnapshotFromString(heavy);
    EXPECT_EQ(modifiers.GravityMode, 1);
    modifiers.forceLobbyModifiers = true;
    Saver().LoadXmlSnapshotFromString(Level(""));
    EXPECT_EQ(modifiers.GravityMode, 1);
}

// In the last two cases a good block comes before the bad one. That block 0 does not exist
// afterwards shows that the whole snapshot is checked before the first piece is made, so a refusal
// leaves no half-built level.
TEST_F(SnapshotTest, AMalformedSnapshotIsRefusedBeforeAnyPieceIsMade) {
    StartBuilding();
    const std::pair<std::string, std::string> cases[] = {
        {"<scene", "Could not parse XML snapshot"},
        {R"(<scene levelSceneName="Farm"/>)", "save file is for level \"Farm\""},
        {Level(Block(0, "") + Block(1, R"(pX="abc")")), "Exception while loading snapshot"},
        {Level(Block(0, "") + Block(0, "")), "Exception while loading snapshot"},
    };
    for (const auto& [xml, line] : cases) {
        ExpectedLog refusal(line);
        EXPECT_FALSE(Saver().LoadXmlSnapshotFromString(xml)) << xml;
        EXPECT_FALSE(Restored(0));
    }
}

// Unlike a malformed snapshot, this one loads, and the impossible parts are dropped. Block 0 is
// its own parent, 1 and 2 are each other's, and 3 hangs from its own child; three link warnings
// are expected and the pieces stay. Blocks 4 to 6 have numbers out of range, and 7 names a part
// without its main piece, so those four are left out.
TEST_F(SnapshotTest, AHostileSnapshotLoadsInPart) {
    StartBuilding();
    ExpectedLog link("Skipped a link");
    ExpectedLog element("is out of range");
    ExpectedLog path("there is no piece at Level");
    ExpectedLog orphan("saveable");
    ASSERT_TRUE(Saver().LoadXmlSnapshotFromString(
        Level(Block(0, R"(parentID="0")") + Block(1, R"(parentID="2")") + Block(2, R"(parentID="1")") +
              Block(3, R"(overrideName="Loop" parentPath="Loop/Art")") + Block(4, R"(pX="NaN")") +
              Block(5, R"(sY="Infinity")") + Block(6, R"(pY="3e38")") + Block(7, R"(subElementName="Part0")") +
              Block(8, R"(sX="0" sY="0" sZ="0")") + Block(9, R"(parentID="8")") + R"(<destroyed path="Level"/>)")));
    RunFrames(10);
    EXPECT_EQ(link.Count(), 3);
    for (int kept : {0, 1, 2, 3, 8, 9}) EXPECT_TRUE(Restored(kept)) << kept;
    for (int skipped : {4, 5, 6, 7}) EXPECT_FALSE(Restored(skipped)) << skipped;
    // The parent, block 8, has a scale of zero. Working out a child's place relative to it could
    // divide by zero, so the result is checked to be a finite number.
    EXPECT_TRUE(std::isfinite(Restored(9)->GetObject().Position().x));
}

TEST_F(SnapshotTest, AnEndlessChainOfPiecesIsCutShort) {
    StartBuilding();
    std::string blocks;
    // Twice as many blocks as allowed, each naming the next one as its parent. This meets two
    // limits at once, the number of elements and the depth of the chain, and both must log while
    // the load still succeeds.
    for (int id = 0; id < 2 * SnapshotFormat::MaxElements; ++id) {
        blocks += Block(id, fmt::format(R"(pX="{}" pY="20" parentID="{}")", 2 * id, id + 1));
    }
    ExpectedLog tooMany("the rest are skipped");
    ExpectedLog tooDeep("Skipped a link");
    EXPECT_TRUE(Saver().LoadXmlSnapshotFromString(Level(blocks)));
    EXPECT_EQ(QuickSaver::CalculateLevelFullness(), SnapshotFormat::MaxElements);
}

TEST_F(SnapshotTest, AHeapOfPiecesOnOneParentLoads) {
    StartBuilding();
    std::string blocks = Block(0, "");
    // Together with block 0 this makes exactly MaxElements, so the element limit is not what stops
    // it. What is tested is the limit on how much may be glued into one group.
    for (int id = 1; id < SnapshotFormat::MaxElements; ++id) blocks += Block(id, R"(parentID="0")");
    ExpectedLog tooLarge("too much is glued");
    EXPECT_TRUE(Saver().LoadXmlSnapshotFromString(Level(blocks)));
    EXPECT_TRUE(Restored(1)->ParentPiece);
}

// Changes random digits of a good snapshot and takes every result through loading, a frame, a
// capture and a clear. The fixed seed makes a failing round repeatable.
TEST_F(SnapshotTest, MutatedSnapshotsNeverBringTheGameDown) {
    StartBuilding();
    const std::string good = Level(Block(0, R"(pX="2" pY="4" rZ="90" sX="-1")", "Strip") +
                                   Block(1, R"(mainID="0" subElementName="Part1" parentID="2" sY="1")", "Strip") +
                                   Block(2, R"(parentPath="Start" relX="1.5" sX="1")") +
                                   Block(3, R"(parentID="1" colR="0.5" damageLevel="1" rX="0")", "Keepsake"));
    ExpectedLog anything("", Need::Maybe);
    RandomSource random(3);
    int loaded = 0;
    for (int round = 0; round < 150; ++round) {
        std::string xml = good;
        for (char& letter : xml) {
            // About one digit in eight is replaced. Low digits are favoured because the scene IDs
            // run from 0 to 3: a changed link then often points to another existing block, and a
            // minus sign makes some numbers negative or unreadable.
            if (std::isdigit(letter) && random.Range(0, 8) == 0) letter = "0123401234-"[random.Range(0, 11)];
        }
        loaded += Saver().LoadXmlSnapshotFromString(xml);
        RunFrames();
        Capture();
        Saver().QuickClear(true);
    }
    // Were nearly every mutation refused at the start, the rounds would test little beyond the
    // parser. This makes sure that a fair share gets as far as building pieces.
    EXPECT_GT(loaded, 20);
}

TEST(SnapshotReadingTest, DamagedOrOversizedBytesGiveNoDocument) {
    const Bytes packed =
        GetCompressedBytesFromXmlString(R"(<scene levelSceneName="Farm"><block sceneID="1"/></scene>)");
    EXPECT_TRUE(QuickSaver::TryLoadSnapshotXMLFromBytes(packed));

    ExpectedLog refused("Could not open snapshot file");
    ExpectedLog empty("Snapshot file is empty");
    // Tries cut-off files from no bytes at all up to five short of the full length. Files that
    // lack four bytes or fewer are not covered.
    for (size_t length = 0; length < packed.size() - 4; ++length) {
        EXPECT_FALSE(QuickSaver::TryLoadSnapshotXMLFromBytes(std::span(packed).first(length))) << length;
    }
    Bytes negative = packed;
    std::fill_n(negative.begin() + 5, 8, 0xFF);
    EXPECT_FALSE(QuickSaver::TryLoadSnapshotXMLFromBytes(negative));

    Bytes plain{'<', 'a', '/', '>'};
    // Spaces after the root element are valid XML, so padding changes the size and nothing else. A
    // file of exactly MaxFileSize is accepted and one byte more is refused. It also shows that
    // uncompressed XML can be read.
    plain.resize(QuickSaver::MaxFileSize, ' ');
    EXPECT_TRUE(QuickSaver::TryLoadSnapshotXMLFromBytes(plain));
    plain.push_back(' ');
    EXPECT_FALSE(QuickSaver::TryLoadSnapshotXMLFromBytes(plain));
    EXPECT_EQ(QuickSaver::GetHashForFile(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709+0");
}

TEST_F(SnapshotTest, PicturesHaveTheSizesAskedFor) {
    StartBuilding();  // The paddock's picture shows 56 by 32 units.
    EXPECT_EQ(QuickSaver::GetCurrentSceneScreenshotWidthPriority(500, false).Size(), IVec2(500, 300));
    // At 56 by 32, a height of 201 goes with a width of 351.75, far below the 700 allowed, so the
    // height decides. The expected picture has even sides, 352 by 202.
    EXPECT_EQ(QuickSaver::GetCurrentSceneScreenshotHighRes(50, true, true, 700, 201).Size(), IVec2(352, 202));
    const Picture merged = QuickSaver::GetMergeLevelAndScoreboard();
    // A width of 1000 gives the level 1000 * 32 / 56, about 571 rows, and the scoreboard adds 456.
    // Rows 0 and 1000 of these 1027 fall into different parts, whichever end the rows are counted
    // from.
    ASSERT_EQ(merged.Size(), IVec2(1000, 571 + 456));
    EXPECT_EQ(merged.At(0, 0).ToColor(), Color::White);
    EXPECT_EQ(merged.At(0, 1000).ToColor(), (Color{0, 0, 1, 1}));
    EXPECT_FALSE(Scene::FindNamed("Screenshot Camera"));
}

// Runs the same body on two peers. What differs between host and guest is written as a condition
// on IsHost.
class SharedSnapshotTest : public SnapshotTest {
protected:
    SharedSnapshotTest() : SnapshotTest(2) {}
};

// The guest sets no level, so finding piece 7 there proves that it came from the host. The
// handed-over XML is used up by the start, which keeps it from being loaded into the next match as
// well, and the thumbnail is written on the host alone.
TEST_F(SharedSnapshotTest, EveryPeerGetsTheHostsLevel) {
    Gather();
    GameState::GetInstance().currentSnapshotInfo.snapshotName = "Castle";
    if (peers.IsHost())
        QuickSaver::levelPortalXml = Level(Block(7, R"(pX="2" pY="5")") + R"(<destroyed path="Goal"/>)");
    Launch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    EXPECT_EQ(Restored(7)->GetObject().Position2D(), Vec2(2, 5));
    EXPECT_FALSE(Scene::FindPath("Goal"));
    EXPECT_FALSE(QuickSaver::levelPortalXml);
    EXPECT_EQ(Files::Exists(QuickSaver::GetThumbnailFilenameForLocalSave("Castle")), peers.IsHost());
    peers.Meet();
}

TEST_F(SharedSnapshotTest, ALevelThatCannotLoadIsNotSentAndTheMatchGoesOn) {
    Gather();
    ExpectedLog refused("Two blocks have the scene ID", peers.IsHost() ? Need::AtLeastOnce : Need::Maybe);
    if (peers.IsHost()) QuickSaver::levelPortalXml = Level(Block(1, "") + Block(1, ""));
    Launch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    EXPECT_EQ(Match().CurrentPlayerQueue().size(), 2u);
    // The host remembers the XML it tried even though it was refused. The guest has none, which
    // shows that it was not sent.
    EXPECT_EQ(QuickSaver::lastLoadedXml.has_value(), peers.IsHost());
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
