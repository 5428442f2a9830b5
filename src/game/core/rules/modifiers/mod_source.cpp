/*
 * Copies modifier selections between a ModSource, the live Modifiers and stored data. One table,
 * Links, pairs each attribute name with a member on both sides, and ForEachLink runs the copying,
 * reading and writing over it, so these cannot disagree about which modifiers exist. Stored
 * numbers are indexes into tables of the live modifiers or into enums, and reading from XML clamps
 * them. A new modifier needs a member in both types and an entry in Links, and a numeric one also
 * a line in ClampNumericValues.
 */
#include "game/core/rules/modifiers/mod_source.h"

#include <tuple>

#include "engine/assets/fields.h"
#include "engine/system/containers.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/xml/xml_attributes.h"

namespace brambleton {

namespace {

// Ties one attribute name to a member of ModSource and a member of Modifiers. Both member pointers
// share Value, so pairing a flag with a number does not compile.
template <class Value>
struct Link {
    const char* attribute;
    Value ModSource::*stored;
    Value Modifiers::*live;
};

/// In the order of the `mods` element.
constexpr std::tuple Links{
    Link<int>{"GravityMode", &ModSource::GravityMode, &Modifiers::GravityMode},
    Link<int>{"JumpSpeedMode", &ModSource::JumpSpeedMode, &Modifiers::JumpSpeedMode},
    Link<int>{"SprintSpeedMode", &ModSource::SprintSpeedMode, &Modifiers::SprintSpeedMode},
    Link<bool>{"WallJumpsDisabled", &ModSource::WallJumpsDisabled, &Modifiers::wallJumpsDisabled},
    Link<bool>{"WallSlidesDisabled", &ModSource::WallSlidesDisabled, &Modifiers::wallSlidesDisabled},
    Link<int>{"GameSpeedMode", &ModSource::GameSpeedMode, &Modifiers::GameSpeedMode},
    Link<bool>{"DanceInvincibility", &ModSource::DanceInvincibility, &Modifiers::danceInvincibility},
    Link<int>{"InvisibilityMode", &ModSource::InvisibilityMode, &Modifiers::invisibilityMode},
    Link<bool>{"MirrorControls", &ModSource::MirrorControls, &Modifiers::mirrorControls},
    Link<int>{"PlatformSpeedMode", &ModSource::PlatformSpeedMode, &Modifiers::PlatformSpeedMode},
    Link<int>{"RateOfFireMode", &ModSource::RateOfFireMode, &Modifiers::RateOfFireMode},
    Link<int>{"MultiJumpMode", &ModSource::MultiJumpMode, &Modifiers::MultiJumpMode},
    Link<int>{"ProjectileExplosionMode", &ModSource::ProjectileExplosionMode, &Modifiers::ProjectileExplosionMode},
    Link<int>{"CharacterSizeMode", &ModSource::CharacterSizeMode, &Modifiers::CharacterSizeMode},
    Link<bool>{"JetpackMode", &ModSource::JetpackMode, &Modifiers::jetpackMode},
    Link<int>{"PostDeathBehaviorMode", &ModSource::PostDeathBehaviorMode, &Modifiers::PostDeathBehaviorMode},
    Link<int>{"CameraFlipMode", &ModSource::CameraFlipMode, &Modifiers::CameraFlipMode},
    Link<int>{"DoomsdayMeteorsMode", &ModSource::DoomsdayMeteorsMode, &Modifiers::DoomsdayMeteorsMode},
    Link<int>{"DoomsdayLavaMode", &ModSource::DoomsdayLavaMode, &Modifiers::DoomsdayLavaMode},
    Link<bool>{"PlayerPlayerCollisions", &ModSource::PlayerPlayerCollisions, &Modifiers::playerPlayerCollisions},
    Link<int>{"ProjectileSpeedMode", &ModSource::ProjectileSpeedMode, &Modifiers::ProjectileSpeedMode},
    Link<bool>{"PreviewModsInTreehouse", &ModSource::PreviewModsInTreehouse, &Modifiers::modsPreview},
    Link<bool>{"ForceLobbyModifiers", &ModSource::ForceLobbyModifiers, &Modifiers::forceLobbyModifiers},
    Link<bool>{"Frictionless", &ModSource::Frictionless, &Modifiers::frictionless},
};

// The entries have different types, Link of int and Link of bool, so an ordinary loop cannot walk
// them and the action must be a generic lambda. The comma fold calls it from first to last, which
// fixes the order of written attributes.
void ForEachLink(auto action) {
    std::apply([&](const auto&... link) { (action(link), ...); }, Links);
}

// The overload is picked by the member's type. A missing attribute stores 0, or false for a flag,
// so nothing from an earlier read survives.
void ReadAttribute(pugi::xml_node node, const char* name, int& value) {
    value = ParseAttrInt(node, name, 0);
}
void ReadAttribute(pugi::xml_node node, const char* name, bool& value) {
    value = ParseAttrBool(node, name, false);
}

// With a table of 5 entries, 9 becomes 4 and -2 becomes 0. The lower bound is applied last, so an
// empty table, whose last index would be -1, gives 0.
void ClampToTable(int& selection, const auto& table) {
    selection = std::max(0, std::min(selection, Count(table) - 1));
}

}  // namespace

// The field names are the XML attribute names, so renaming an entry in Links changes both formats.
// The member pointer is applied after link.stored is evaluated, so no brackets are needed.
void ModSource::Describe(Fields& fields) {
    ForEachLink([&](const auto& link) { fields.Optional(link.attribute, this->*link.stored); });
}

void ModSource::ReadFromModSettings() {
    const Modifiers& live = Modifiers::GetInstance();
    ForEachLink([&](const auto& link) { this->*link.stored = live.*link.live; });
}

void ModSource::WriteToModSettings(bool includeTreehouseSettings) const {
    Modifiers& live = Modifiers::GetInstance();
    // The loop below writes each linked member, so to leave the treehouse settings alone a copy
    // first takes over their live values, which are then written back unchanged. The copy also
    // lets this method stay const.
    ModSource written = *this;
    if (!includeTreehouseSettings) {
        written.PreviewModsInTreehouse = live.modsPreview;
        written.ForceLobbyModifiers = live.forceLobbyModifiers;
    }
    ForEachLink([&](const auto& link) { live.*link.live = written.*link.stored; });
}

// Takes a snapshot of the live selections and compares every member, the treehouse settings
// included. After a write that left those two out, this is false if they differ from the live
// ones.
bool ModSource::IsCurrentlyApplied() const {
    ModSource live;
    live.ReadFromModSettings();
    return *this == live;
}

// The flags need no limit. The upper bounds follow the tables' current lengths, so shortening a
// table lowers selections stored earlier to its new last entry.
void ModSource::ClampNumericValues() {
    const Modifiers& live = Modifiers::GetInstance();
    ClampToTable(GravityMode, live.GravityValues);
    ClampToTable(JumpSpeedMode, live.JumpSpeedValues);
    ClampToTable(SprintSpeedMode, live.SprintModifiers);
    ClampToTable(GameSpeedMode, live.GameSpeedValues);
    // For enum modes the number of enumerators takes the place of a table length, so a selection
    // is limited as an index from 0.
    ClampToTable(InvisibilityMode, EnumValues<InvisibilityModes>());
    ClampToTable(PlatformSpeedMode, live.PlatformMoveSpeedValues);
    ClampToTable(RateOfFireMode, live.RateOfFireValues);
    ClampToTable(MultiJumpMode, live.MultiJumpValues);
    ClampToTable(ProjectileExplosionMode, live.ProjectileExplosionScales);
    ClampToTable(CharacterSizeMode, live.CharacterScales);
    ClampToTable(PostDeathBehaviorMode, EnumValues<PostDeathBehaviors>());
    ClampToTable(CameraFlipMode, EnumValues<CameraFlipModes>());
    // Meteors and lava are separate selections but share one table of times.
    ClampToTable(DoomsdayMeteorsMode, live.DoomsdayModifierTimes);
    ClampToTable(DoomsdayLavaMode, live.DoomsdayModifierTimes);
    ClampToTable(ProjectileSpeedMode, live.ProjectileSpeedValues);
}

void ModSource::ReadFromXmlNode(pugi::xml_node node) {
    ForEachLink([&](const auto& link) { ReadAttribute(node, link.attribute, this->*link.stored); });
    // Parsing accepts numbers beyond the tables, so the limits are applied once the whole node has
    // been read. A flag that throws during the loop leaves the earlier members already overwritten
    // and unclamped.
    ClampNumericValues();
}

// Writes each linked value, defaults included, without clamping it first.
void ModSource::WriteToXmlNode(pugi::xml_node modsNode) const {
    ForEachLink([&](const auto& link) { AddAttribute(modsNode, link.attribute, this->*link.stored); });
}

}  // namespace brambleton
