/*
 * Turns a kind or a name into a full death cause, and counts deaths in the save. One table holds
 * the level's own causes and is searched both ways: by kind in Of, and by name in Named, which
 * then goes on to the pieces in the scene. Peers name a cause by its text alone, so a cause's name
 * must lead back to the same rules on each of them.
 */
#include "game/character/life/death_causes.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/pieces/placeable.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {

namespace {

struct LevelCause {
    DeathKind kind;
    std::string_view name;
    std::string_view sound;
};

/// The names travel between peers and reach listeners, so they stay as they are.
constexpr LevelCause LevelCauses[] = {
    {DeathKind::World, "World", "_Hurt"},
    {DeathKind::Falling, "Falling", "_Falling_To_Death"},
    {DeathKind::Drowning, "Drowning", "_Drown_To_Death"},
    {DeathKind::Lava, "Drowning_In_Lava", "_Drown_In_Lava"},
    {DeathKind::RunTimer, "Run Timer", "_Hurt"},
    {DeathKind::GaveUp, "Suicide", "_Hurt"},
    {DeathKind::Idle, "AFK Auto-Kill", "_Hurt"},
    {DeathKind::Retry, "Retry", "_Hurt"},
    {DeathKind::Won, "Won", ""},
};

}  // namespace

// Kinds without a row, None and Piece, give an empty cause of kind None. Level causes keep the
// default StatId::None and freezesOnImpact.
DeathCause DeathCause::Of(DeathKind kind) {
    const auto row = std::ranges::find(LevelCauses, kind, &LevelCause::kind);
    if (row == std::end(LevelCauses)) return {};
    return {.kind = kind, .name = std::string(row->name), .sound = std::string(row->sound)};
}

DeathCause DeathCauses::Named(std::string_view name) {
    if (const auto row = std::ranges::find(LevelCauses, name, &LevelCause::name); row != std::end(LevelCauses)) {
        return DeathCause::Of(row->kind);
    }
    // Every peer runs its own copy of each piece, so the one that killed is here too.
    for (const Ref<Placeable>& piece : Scene::FindAll<Placeable>()) {
        if (piece->KillType == name) return piece->KillCause();
    }
    // No piece here has that kill type, so the name is kept with the default rules: the "_Hurt"
    // sound and no statistic of its own.
    return {.kind = DeathKind::Piece, .name = std::string(name)};
}

void DeathCauses::Record(SaveFileData& save, const DeathCause& cause, Animals animal) {
    // Drowning, for example, adds one to DeathsByHazard, DeathsByFalling, the animal's deaths and
    // TotalDeaths. The achievement check comes last, so that it sees the new totals.
    save.IncrementStat(cause.ByTrap() ? Stats::DeathsByTrap : Stats::DeathsByHazard);
    if (cause.IsPit()) save.IncrementStat(Stats::DeathsByFalling);
    if (cause.stat != StatId::None) save.IncrementStat(cause.stat);
    save.IncrementStat(Stats::CharacterDeaths, ToInt(animal));
    save.IncrementStat(Stats::TotalDeaths);
    AchievementChecker::Instance().Death_AchievementChecks(save);
}

}  // namespace brambleton
