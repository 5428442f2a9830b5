/*
 * Moves statistics and unlocks between a profile and its XML, driven by layout tables instead of
 * code for each stat. A StatGroup lists StatLayout rows, which give a stat's id and its element
 * name. WriteGroup walks the rows, while ReadGroup walks the elements and looks up the row for
 * each. Both fetch the stat with GetStat and let std::visit choose the overload for its type. The
 * two skill values lie outside the groups and are handled on their own.
 */
#include <cmath>

#include "game/saves/profile/profile_values.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_layout.h"
#include "game/saves/profile/xml_saver.h"

namespace brambleton {

namespace {

using namespace ProfileValues;

void WriteStat(pugi::xml_node parent, const StatLayout& layout, const StatCount& stat) {
    Append(parent, layout.element, stat.count);
}

template <class Value, StatType Type>
void WriteStat(pugi::xml_node parent, const StatLayout& layout, const StatValue<Value, Type>& stat) {
    Append(parent, layout.element, stat.value);
}

template <class Value, StatType Type>
void WriteStat(pugi::xml_node parent, const StatLayout& layout, const StatArray<Value, Type>& stat) {
    pugi::xml_node container = parent.append_child(layout.element);
    for (int index = 0; index < Count(stat.values); ++index) {
        // The position is written as an attribute, so an entry does not depend on its place among
        // its siblings. Slot 2 with the value 7 becomes an entry with the text 7 and the index 2.
        AddAttribute(Append<Value>(container, layout.entryElement, stat.values[index]), layout.index.attribute, index);
    }
}

void ReadStat(pugi::xml_node node, const StatLayout&, StatCount& stat) {
    stat.Set(Parse<int>(node.text().get()));
}

template <class Value, StatType Type>
void ReadStat(pugi::xml_node node, const StatLayout&, StatValue<Value, Type>& stat) {
    stat.Set(Parse<Value>(node.text().get()));
}

template <class Value, StatType Type>
void ReadStat(pugi::xml_node container, const StatLayout& layout, StatArray<Value, Type>& stat) {
    for (pugi::xml_node entry : container.children()) {
        // Compared through string_view, since two plain char pointers would be compared by
        // address.
        if (entry.name() != std::string_view(layout.entryElement)) {
            SkipUnknown(entry);
            continue;
        }
        for (pugi::xml_attribute attribute : entry.attributes()) {
            if (attribute.name() == std::string_view(layout.index.attribute)) {
                // Entries may stand in any order, and slots without an entry keep their value. An
                // entry that lacks the index attribute sets nothing.
                stat.Set(Parse<int>(attribute.value()), Parse<Value>(entry.text().get()));
            } else {
                SkipUnknown(entry, attribute);
            }
        }
    }
}

void WriteGroup(pugi::xml_node parent, const StatGroup& group, const SaveFileData& save) {
    for (const StatLayout& layout : group.stats) {
        // The overload is resolved at compile time for each type that GetStat can yield, so a new
        // type of stat needs both a WriteStat and a ReadStat, or the build fails.
        std::visit([&](const auto& stat) { WriteStat(parent, layout, stat); }, save.GetStat(layout.id));
    }
}

/// The row that describes this element; null if there is none.
template <class Row>
const Row* FindRow(std::span<const Row> rows, pugi::xml_node node) {
    // The pointer leads into the table behind the span, not into a copy, so it is valid as long as
    // that table is.
    auto row = std::ranges::find(rows, std::string_view(node.name()), &Row::element);
    return row == rows.end() ? nullptr : &*row;
}

void ReadGroup(pugi::xml_node parent, const StatGroup& group, SaveFileData& save) {
    for (pugi::xml_node node : parent.children()) {
        if (const StatLayout* layout = FindRow(group.stats, node)) {
            std::visit([&](auto& stat) { ReadStat(node, *layout, stat); }, save.GetStat(layout->id));
        } else {
            SkipUnknown(node);
        }
    }
}

// NaN gives way to the default, because it would spread through later arithmetic and fail
// comparisons.
double ReadSkill(pugi::xml_node node, double instead) {
    double value = Parse<double>(node.text().get());
    return std::isnan(value) ? instead : value;
}

}  // namespace

void XMLSaver::serializeStats(pugi::xml_node section, const SaveFileData& save) {
    // Each group gets an element of its own, under the name by which deserializeStats finds it
    // again.
    for (const StatGroup& group : StatGroups()) WriteGroup(section.append_child(group.element), group, save);
    Append(section, "SkillMean", save.SkillMean);
    Append(section, "SkillStdDev", save.SkillStdDev);
}

void XMLSaver::deserializeStats(pugi::xml_node section, SaveFileData& save) {
    for (pugi::xml_node node : section.children()) {
        std::string_view name = node.name();
        if (const StatGroup* group = FindRow(StatGroups(), node)) {
            ReadGroup(node, *group, save);
        } else if (name == "SkillMean") {
            save.SkillMean = ReadSkill(node, SaveFileData::DefaultSkillMean);
        } else if (name == "SkillStdDev") {
            save.SkillStdDev = ReadSkill(node, SaveFileData::DefaultSkillStdDev);
        } else {
            SkipUnknown(node);
        }
    }
}

void XMLSaver::serializeUnlocks(pugi::xml_node section, const SaveFileData& save) {
    // The unlocks form a single group whose stats lie directly in the section, with no group
    // element between.
    WriteGroup(section, UnlockGroup(), save);
}

void XMLSaver::deserializeUnlocks(pugi::xml_node section, SaveFileData& save) {
    ReadGroup(section, UnlockGroup(), save);
}

}  // namespace brambleton
