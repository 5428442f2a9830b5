/*
 * Checks the level table read from the game's own XML against the enumerators that the code uses,
 * and then feeds the reader damaged copies of that XML. The first tests look levels up by value,
 * name and scene and follow the order in which they unlock. The later ones edit the text in
 * memory, parse it and expect an error that names the file and line of the faulty row. The file on
 * disk is never written, and the tests can run in any order.
 */
#include "game/core/levels/level_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/content_node.h"
#include "engine/assets/fields.h"
#include "engine/system/text/enum_names.h"
#include "engine/system/text/strings.h"
#include "game/core/rules/modifiers/modifiers.h"

namespace brambleton {
namespace {

constexpr std::string_view File = "data/Levels.xml";

/// A row that the table may gain, with the attributes that `extra` gives.
std::string Row(int value, std::string_view name, int portal, std::string_view extra = "") {
    // Scene and title are derived from the name, so a row with a new name brings a new scene too.
    // A case can then be wrong in one respect alone.
    return fmt::format(R"(<level value="{}" name="{}" scene="{}Scene" portal="{}" title="LevelNames/{}" )"
                       R"(music="MUS_Level_Farm" ambience="SFX_Level_Farm_Ambiance" {}/>)",
                       value, name, name, portal, name, extra);
}

// Puts the row last, after those with the values 0 to 23, so 24 is the value that is due there.
std::string WithRow(const std::string& row) {
    return ReplaceAll(Assets::Read(File), "</Levels>", row + "\n</Levels>");
}

// Turns entries into names, so that a failed comparison prints readable text instead of addresses.
std::vector<std::string> NamesOf(const std::vector<const LevelEntry*>& levels) {
    std::vector<std::string> names;
    for (const LevelEntry* level : levels) names.push_back(level->name);
    return names;
}

TEST(LevelsTable, EveryNamedLevelHasItsRowAtItsValue) {
    // The values run from 0 without gaps, which makes the last enumerator plus one the count: 23 +
    // 1 = 24. The loop below relies on this, hence the assertion.
    ASSERT_EQ(BuiltInLevelCount(), ToInt(LevelName::SPACESTATION) + 1);
    for (int value = 0; value < BuiltInLevelCount(); ++value) {
        const LevelEntry* level = FindBuiltInLevel(static_cast<LevelName>(value));
        ASSERT_TRUE(level);
        EXPECT_EQ(level->value, value);
        EXPECT_EQ(level->name, EnumName(static_cast<LevelName>(value)));
        // Comparing pointers shows that the lookups by name and scene lead to the very entry found
        // by value, not to an equal copy.
        EXPECT_EQ(FindBuiltInLevel(level->name), level);
        EXPECT_EQ(FindBuiltInLevelByScene(level->scene), level);
        // Value and portal are separate numberings: SPACESTATION has the value 23 but the portal
        // 27. What has to agree is the enumerator's name.
        EXPECT_EQ(level->name, EnumName(level->Portal())) << "a door keeps the number that peers know it by";
    }
    EXPECT_FALSE(IsKnownLevel(static_cast<LevelName>(BuiltInLevelCount()))) << "a peer may not name one past the table";
    EXPECT_TRUE(IsKnownLevel(LevelName::RANDOM));
    // RANDOM and the prototypes are legal level values without a row, so callers must expect null
    // for them.
    EXPECT_FALSE(FindBuiltInLevel(LevelName::RANDOM));
    EXPECT_FALSE(FindBuiltInLevel(LevelName::PROTOTYPE1));
    // A scene need not resemble the level's name, so neither can be worked out from the other.
    EXPECT_EQ(FindBuiltInLevel(LevelName::OLDMANSION)->scene, "RicketyHouse");
    EXPECT_EQ(AllLevelValues().size(), BuiltInLevels().size() + 9) << "and RANDOM and the eight prototypes";
}

TEST(LevelsTable, StagesOpenTheLevelsOneAfterAnotherAndTheBlankPageIsNoStep) {
    // The list has 23 names for 24 rows, because BLANKLEVEL is left out.
    const std::vector<std::string> order = NamesOf(LevelsInUnlockOrder());
    const std::vector<std::string> expected = {
        "FARM",         "ROOFTOPS",    "OLDMANSION", "WATERFALL",     "PYRAMID", "WINDMILL",        "METALPLANT",
        "ICEBERG",      "DANCEPARTY",  "PIER",       "JUNGLETEMPLE",  "VOLCANO", "CRUMBLINGBRIDGE", "NUCLEARPLANT",
        "TRONLEVEL",    "SPACELEVEL",  "BALLROOM",   "ROLLERCOASTER", "METRO",   "WATERTOWER",      "RAFT",
        "PICTUREFRAME", "SPACESTATION"};
    EXPECT_EQ(order, expected);
    // FARM and ROOFTOPS are at stage 0 and open from the start, so the third level in the order is
    // the first to be earned.
    EXPECT_EQ(FirstEarnedLevel()->Level(), LevelName::OLDMANSION);

    // Dereferences the lookup unchecked, so it may be given only levels that have a row.
    const auto before = [](LevelName level) { return UnlockPredecessor(*FindBuiltInLevel(level)); };
    EXPECT_EQ(before(LevelName::OLDMANSION)->Level(), LevelName::ROOFTOPS) << "the last of those of a fresh save";
    EXPECT_EQ(before(LevelName::JUNGLETEMPLE)->Level(), LevelName::PIER);
    EXPECT_EQ(before(LevelName::SPACESTATION)->Level(), LevelName::PICTUREFRAME);
    for (LevelName fresh : {LevelName::FARM, LevelName::ROOFTOPS, LevelName::BLANKLEVEL}) {
        EXPECT_EQ(FindBuiltInLevel(fresh)->unlockStage, 0);
        EXPECT_FALSE(before(fresh));
    }
}

TEST(LevelsTable, TheLavaOfADoomsdayLevelIsItsRows) {
    // A fresh object, not the shared instance, already finds the settings of the levels.
    const Modifiers modifiers;
    const PerLevelLavaSettings* metro = modifiers.FindLavaSettingsForLevel(LevelName::METRO);
    ASSERT_TRUE(metro);
    EXPECT_EQ(metro->lavaDirection, LavaDirection::Right);
    EXPECT_EQ(metro->extraPadding, Vec2(4, 2));
    EXPECT_EQ(metro->speedMultiplier, 2.5f);
    for (const LevelEntry& level : BuiltInLevels()) {
        EXPECT_TRUE(modifiers.FindLavaSettingsForLevel(level.Level())) << level.name;
    }
    EXPECT_FALSE(modifiers.FindLavaSettingsForLevel(LevelName::RANDOM));
}

TEST(LevelsTable, AFaultyTableIsRefusedAtItsRow) {
    const std::string table = Assets::Read(File);
    struct Case {
        std::string xml;
        std::string message;
        std::string_view at;  ///< Stands in the first line of the row to blame.
    };
    // Each text should break a single rule, since reading stops at the first error. That is why
    // added rows take the value 24 and the free portal 28 unless one of these is the fault. Two
    // rows read value="4" in the first case, and the search finds the changed one because it
    // stands earlier. The last case renames the closing tag as well, or the XML itself would be
    // malformed.
    const Case cases[] = {
        {ReplaceAll(table, R"(value="3")", R"(value="4")"), "WATERFALL has the value 4 where 3 is due", R"(value="4")"},
        {WithRow(Row(24, "FARM", 28)), "a second level called FARM", R"(value="24")"},
        {WithRow(Row(24, "LAGOON", 9)), "the portal 9 of LAGOON is taken", "LAGOON"},
        {WithRow(Row(24, "LAGOON", 16)), "portal 16 belongs to CUSTOMA", "LAGOON"},
        {WithRow(Row(24, "LAGOON", 28, R"(unlockStage="-1")")), "an unlock stage is 0 or more", "LAGOON"},
        {WithRow(Row(24, "LAGOON", 28, R"(stage="2")")), "stage", "LAGOON"},
        {WithRow(Row(100, "LAGOON", 28)), "LAGOON has the value 100 where 24 is due", "LAGOON"},
        {ReplaceAll(table, R"(name="SPACESTATION")", R"(name="SPACEPORT")"), "level 23 is SPACESTATION, not SPACEPORT",
         "SPACEPORT"},
        {ReplaceAll(table, R"(portal="27")", R"(portal="28")"), "the door of SPACESTATION is portal 27, not 28",
         R"(portal="28")"},
        {ReplaceAll(ReplaceAll(table, "<level value=\"23\"", "<lvl value=\"23\""), "</level>\n</Levels>",
                    "</lvl>\n</Levels>"),
         "only <level> rows", "<lvl"},
    };
    for (const Case& fault : cases) {
        SCOPED_TRACE(fault.message);
        const size_t row = fault.xml.find(fault.at);
        ASSERT_NE(row, std::string::npos);
        // Lines count from 1, so the line of the row is the number of line breaks before it plus
        // one.
        const std::string expected =
            fmt::format("{}:{}:", File, std::count(fault.xml.begin(), fault.xml.begin() + row, '\n') + 1);
        try {
            ReadLevelTable(ContentNode::Parse(fault.xml, std::string(File)));
            // Reached only if the reader accepts the faulty table without throwing.
            ADD_FAILURE() << "taken";
        } catch (const ContentError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(fault.message), std::string::npos) << what;
            EXPECT_TRUE(what.starts_with(expected)) << what << " is not blamed on " << expected;
        }
    }
}

TEST(LevelsTable, ALevelThatTheCodeNamesCannotBeLeftOut) {
    std::string table = Assets::Read(File);
    const size_t last = table.find("  <level value=\"23\"");
    // Cuts from the row's indentation up to the closing tag, which leaves well-formed XML with the
    // values 0 to 22 intact. The absent last level is then the one thing to complain about.
    table.erase(last, table.find("</Levels>") - last);
    try {
        ReadLevelTable(ContentNode::Parse(table, std::string(File)));
        ADD_FAILURE() << "taken";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("no row for SPACESTATION"), std::string::npos) << error.what();
    }
}

TEST(LevelsTable, ContentNamesALevelByItsEnumeratorOrItsRow) {
    // Calls the same field conversion that content loading uses for a level attribute, without any
    // XML around it.
    const auto parse = [](std::string_view text) {
        LevelName level{};
        FieldTraits<LevelName>::Load(level, {text});
        return level;
    };
    EXPECT_EQ(parse("PIER"), LevelName::PIER);
    EXPECT_EQ(parse("RANDOM"), LevelName::RANDOM);
    EXPECT_EQ(parse("PROTOTYPE2"), LevelName::PROTOTYPE2);
    EXPECT_THROW(parse("Pier"), ParseError) << "the scene is no name";
    // The number of a row is refused as well, even though 3 is a value in the table.
    EXPECT_THROW(parse("3"), ParseError);
}

}  // namespace
}  // namespace brambleton
