#include "game/character/life/death_causes.h"

#include <span>

#include "engine/system/enum_names.h"
#include "game/platform/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {

namespace {

using Row = std::pair<std::string_view, std::string_view>;

constexpr Row PitSounds[] = {
    {"Falling", "_Falling_To_Death"},
    {"Drowning", "_Drown_To_Death"},
    {"Drowning_In_Lava", "_Drown_In_Lava"},
};

constexpr Row TrapStats[] = {
    {"SpikeBall", "DeathsBySpikeBall"},
    {"BarbedWire", "DeathsByBarbedWire"},
    {"Crossbow", "DeathsByArrow"},
    {"TennisBallLauncher", "DeathsByTennisBall"},
    {"SpinningDeath", "DeathsBySpinningSaw"},
    {"LinearSaw", "DeathsByLinearSaw"},
    {"FloatingPlatform", "DeathsByPropeller"},
    {"FlippingBlock", "DeathsByFlippingBlock"},
    {"Blackhole", "DeathsByBlackHole"},
    {"HockeyShooter", "DeathsByHockeyPuck"},
    {"PunchingPlant", "DeathsByPunchingPlant"},
    {"PressureTriggerSpikes", "DeathsByPressureTriggerSpikes"},
    {"WreckingBall", "DeathsByWreckingBall"},
};

std::string_view LookUp(std::span<const Row> table, std::string_view cause) {
    const auto row = std::ranges::find(table, cause, &Row::first);
    return row == table.end() ? "" : row->second;
}

}  // namespace

bool DeathCauses::IsPit(std::string_view cause) {
    return !LookUp(PitSounds, cause).empty();
}

std::string_view DeathCauses::Sound(std::string_view cause) {
    if (IsPit(cause)) return LookUp(PitSounds, cause);
    return cause == "UFO" ? "" : "_Hurt";
}

bool DeathCauses::FreezesOnImpact(std::string_view cause) {
    return cause != "WreckingBall" && cause != "RollerCoaster";
}

void DeathCauses::Record(SaveFileData& save, std::string_view cause, Animals animal) {
    // Whatever is not the level's own doing counts as a trap, even giving up.
    save.IncrementStat(IsPit(cause) || cause == "World" ? "DeathsByHazard" : "DeathsByTrap");
    if (IsPit(cause)) save.IncrementStat("DeathsByFalling");
    if (const std::string_view stat = LookUp(TrapStats, cause); !stat.empty()) save.IncrementStat(stat);
    save.IncrementStat("CharacterDeaths", ToInt(animal));
    save.IncrementStat("TotalDeaths");
    AchievementChecker::Instance().Death_AchievementChecks(save);
}

}  // namespace brambleton
