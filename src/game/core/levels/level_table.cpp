/*
 * Loads the built-in levels from a data file, checks them and answers lookups by number, name,
 * scene and unlock stage. ReadLevelTable validates rows in file order, and Table keeps the result
 * of the first read for the other functions. The checks make each row's value equal its index and
 * keep names, scenes and portals unique, which the lookups rely on. Returned pointers refer to
 * that one table, which is not changed after loading.
 */
#include "game/core/levels/level_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/assets/content_node.h"
#include "engine/assets/fields.h"
#include "engine/system/containers.h"
#include "engine/system/text/enum_names.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

constexpr std::string_view TableFile = "data/Levels.xml";

/// What the code, the wire and the saves already know under a name must keep its number.
void CheckAgainstEnumerators(const ContentNode& row, const LevelEntry& level) {
    // Catches a known name under a wrong number, such as OLDMANSION with the value 3 instead of 2.
    if (const auto named = EnumFromName<LevelName>(level.name); named && ToInt(*named) != level.value) {
        row.Fail(fmt::format("{} is level {}, not {}", level.name, ToInt(*named), level.value));
    }
    // The reverse case: a new name on a number that an enumerator holds passes the check above.
    // Numbers without an enumerator, such as 24, are free for added levels.
    if (const std::string_view taken = EnumTable::Of<LevelName>().Name(level.value);
        !taken.empty() && taken != level.name) {
        row.Fail(fmt::format("level {} is {}, not {}", level.value, taken, level.name));
    }
    // Portals are checked apart from values because the two numberings diverge: SPACELEVEL is
    // level 16 but portal 20.
    if (const auto named = EnumFromName<PortalID>(level.name); named && ToInt(*named) != level.portal) {
        row.Fail(fmt::format("the door of {} is portal {}, not {}", level.name, ToInt(*named), level.portal));
    }
    // This also keeps levels off the custom portals 16 to 19, whose enumerators match no level's
    // name.
    if (const std::string_view taken = EnumTable::Of<PortalID>().Name(level.portal);
        !taken.empty() && taken != level.name) {
        row.Fail(fmt::format("portal {} belongs to {}", level.portal, taken));
    }
}

// Keeps the blank level out of the unlock chain, both as a predecessor and as a step.
bool IsStep(const LevelEntry& level) {
    return level.Level() != LevelName::BLANKLEVEL;
}

const std::vector<LevelEntry>& Table() {
    // Kept to the end, as images are.
    static const auto* levels = new std::vector<LevelEntry>(ReadLevelTable(ContentNode::Load(TableFile)));
    return *levels;
}

// Takes the member to compare, so names and scenes share one linear search. Both are unique in the
// table, so the first match is the sole one.
const LevelEntry* FindBy(std::string LevelEntry::*text, std::string_view wanted) {
    const std::vector<LevelEntry>& levels = Table();
    auto found = std::ranges::find(levels, wanted, text);
    return found == levels.end() ? nullptr : &*found;
}

}  // namespace

std::vector<LevelEntry> ReadLevelTable(const ContentNode& root) {
    std::vector<LevelEntry> levels;
    std::set<std::string, std::less<>> names;
    std::set<std::string, std::less<>> scenes;
    std::set<int> portals;
    for (const ContentNode& row : root.children) {
        if (row.name != "level") row.Fail("the levels table holds only <level> rows, not <" + row.name + ">");
        // The reference holds only until the next emplace_back, which may move the rows, so each
        // row is finished within its pass.
        LevelEntry& level = levels.emplace_back();
        const Fields fields = Fields::Of(level);
        fields.Load(row);
        // Runs after the load, when it is known which fields the row supplied; Blame ties a
        // failure to this row.
        row.Blame("<level>", [&] { fields.CheckRequired(); });

        // The new row is already counted, so the first is due 0 and the third 2. This makes
        // FindBuiltInLevel's indexing by value correct.
        const int due = Count(levels) - 1;
        if (level.value != due) {
            row.Fail(fmt::format("{} has the value {} where {} is due: rows are added at the end and never moved",
                                 level.name, level.value, due));
        }
        // Reached by a 101st row, whose due value of 100 would collide with RANDOM.
        if (level.value >= ToInt(LevelName::RANDOM)) row.Fail("the values from 100 on are not levels");
        if (!names.insert(level.name).second) row.Fail("a second level called " + level.name);
        if (!scenes.insert(level.scene).second) row.Fail("a second level in the scene " + level.scene);
        if (level.portal < 0 || !portals.insert(level.portal).second) {
            row.Fail(fmt::format("the portal {} of {} is taken or negative", level.portal, level.name));
        }
        if (level.unlockStage < 0) row.Fail("an unlock stage is 0 or more");
        CheckAgainstEnumerators(row, level);
    }
    // The rows were checked against the enumerators; this checks the other way, so that a built-in
    // level named in code cannot lack a row.
    for (const auto& entry : EnumTable::Of<LevelName>().Entries()) {
        if (entry.value < ToInt(LevelName::RANDOM) && !names.contains(entry.name)) {
            root.Fail(fmt::format("the levels table has no row for {}", entry.name));
        }
    }
    return levels;
}

void PerLevelLavaSettings::Describe(Fields& fields) {
    fields.Optional("lavaDirection", lavaDirection);
    fields.Optional("extraPadding", extraPadding);
    fields.Optional("speedMultiplier", speedMultiplier);
}

// The strings are the keys in the data file and may differ from the members, as "title" does for
// nameTerm. Optional fields keep their initial values when absent.
void LevelEntry::Describe(Fields& fields) {
    fields.Required("value", value);
    fields.Required("name", name);
    fields.Required("scene", scene);
    fields.Required("portal", portal);
    fields.Required("title", nameTerm);
    fields.Required("music", musicEvent);
    fields.Required("ambience", ambienceEvent);
    fields.Optional("hint", doorHint);
    fields.Optional("sign", sign);
    fields.Optional("door", door);
    fields.Optional("thumbnail", thumbnail);
    fields.Optional("unlockStage", unlockStage);
    fields.Optional("animal", animal);
    fields.Optional("modes", modes);
    fields.Optional("lava", lava);
}

std::span<const LevelEntry> BuiltInLevels() {
    return Table();
}

bool IsKnownLevel(LevelName level) {
    // Both tests are needed: a level added by data has a row but no enumerator, while RANDOM and
    // the prototypes have enumerators but no row.
    return FindBuiltInLevel(level) || IsDeclared(level);
}

int BuiltInLevelCount() {
    return Count(Table());
}

const LevelEntry* FindBuiltInLevel(LevelName level) {
    const std::vector<LevelEntry>& levels = Table();
    return IsValidIndex(levels, ToInt(level)) ? &levels[ToInt(level)] : nullptr;
}

const LevelEntry* FindBuiltInLevel(std::string_view name) {
    return FindBy(&LevelEntry::name, name);
}

const LevelEntry* FindBuiltInLevelByScene(std::string_view scene) {
    return FindBy(&LevelEntry::scene, scene);
}

std::vector<LevelName> AllLevelValues() {
    std::vector<LevelName> values;
    for (const LevelEntry& level : Table()) values.push_back(level.Level());
    for (LevelName named : EnumValues<LevelName>()) {
        // Enumerators below RANDOM are skipped because their rows have already supplied them.
        if (named >= LevelName::RANDOM) values.push_back(named);
    }
    return values;
}

const LevelEntry* UnlockPredecessor(const LevelEntry& level) {
    const LevelEntry* before = nullptr;
    for (const LevelEntry& candidate : Table()) {
        // The loop runs on after a match, so the last row of the stage wins: with stage 1 in rows
        // 5 and 9, a stage 2 level gets row 9. Stage 0 looks for -1, which the table forbids, and
        // gets null.
        if (IsStep(candidate) && candidate.unlockStage == level.unlockStage - 1) before = &candidate;
    }
    return before;
}

std::vector<const LevelEntry*> LevelsInUnlockOrder() {
    std::vector<const LevelEntry*> earned;
    for (const LevelEntry& level : Table()) {
        if (IsStep(level)) earned.push_back(&level);
    }
    // The sort must be stable to keep table order within a stage: stages 0, 2, 1, 1 in rows 0 to 3
    // give rows 0, 2, 3, 1.
    std::ranges::stable_sort(earned, {}, &LevelEntry::unlockStage);
    return earned;
}

const LevelEntry* FirstEarnedLevel() {
    for (const LevelEntry* level : LevelsInUnlockOrder()) {
        // The pointer leads into the table, not into the temporary list, so it may be returned.
        if (level->unlockStage > 0) return level;
    }
    return nullptr;
}

void FieldTraits<LevelName>::Load(LevelName& level, const FieldSource& source) {
    const std::string_view text = Trim(source.text);
    // Enumerators are tried first, which settles the names known to code without reading the
    // table. The table checks keep both routes to the same number. If neither matches, `level` is
    // left unchanged.
    if (const auto named = EnumFromName<LevelName>(text)) {
        level = *named;
    } else if (const LevelEntry* row = FindBuiltInLevel(text)) {
        level = row->Level();
    } else {
        throw ParseError(text, "the name of a level in " + std::string(TableFile) + ", RANDOM or a prototype");
    }
}

}  // namespace brambleton
