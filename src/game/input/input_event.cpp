/*
 * Turns an event into text; the number after "Player" is the raw mask, so player 3 alone prints as
 * 4.
 */
#include "game/input/input_event.h"

#include <fmt/format.h>

#include "engine/system/text/enum_names.h"

namespace brambleton {

std::string InputEvent::ToString() const {
    return fmt::format("(Player {}) {}: {} ({}) {}", PlayerBitMask, EnumName(Key), Valuef, Valueb ? "True" : "False",
                       Changed ? "!" : "");
}

}  // namespace brambleton
