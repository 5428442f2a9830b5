#include "game/menus/widgets/highscore_display_entry.h"

#include <fmt/format.h>

#include "engine/system/math.h"

namespace brambleton {

std::string HighscoreDisplayEntry::GetTimeString(float time) {
    if (time == 0) return "--:--.--";
    const int hundredths = RoundToInt(time * 100);
    return fmt::format("{:02}:{:02}.{:02}", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

}  // namespace brambleton
