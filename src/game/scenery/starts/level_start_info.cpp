/*
 * Holds one start area's places and hands them to the Level on request, switching the area's sign
 * with them.
 */
#include "game/scenery/starts/level_start_info.h"

#include "game/scenery/starts/level_start_indicator.h"
#include "game/stage/level.h"

namespace brambleton {

REGISTER_COMPONENT(LevelStartInfo);

void LevelStartInfo::Describe(Fields& fields) {
    fields.Required("StartPoint", StartPoint);
    fields.Required("StartPoint2", StartPoint2);
    fields.Optional("SpectatorStart", SpectatorStart);
    fields.Optional("SpectatorStartParent", SpectatorStartParent);
    fields.Optional("CursorSpawnPoint", CursorSpawnPoint);
    fields.Optional("Indicator", Indicator);
}

void LevelStartInfo::ApplyToLevel(Level& level) {
    level.StartPoint = StartPoint;
    level.StartPoint2 = StartPoint2;
    // Optional places are copied even when unset, so that none from the previous area stays
    // behind.
    level.SpectatorStart = SpectatorStart;
    level.SpectatorStartParent = SpectatorStartParent;
    level.CursorSpawnPoint = CursorSpawnPoint;
    if (Indicator) Indicator->Show();
}

void LevelStartInfo::Hide() {
    // Only the sign goes dark; the level keeps its places until another area is applied.
    if (Indicator) Indicator->Hide();
}

}  // namespace brambleton
