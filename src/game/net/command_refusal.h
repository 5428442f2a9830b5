#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/system/text/enum_names.h"
#include "engine/system/text/strings.h"

/// The host's answer to a client's command whose arguments it will not act on.
namespace brambleton {

struct Color;

/// A connection's refusals of one command are logged for a while as distinct lines, up to a few, and then counted.
inline constexpr double CommandRefusalQuietSeconds = 10;
inline constexpr size_t CommandRefusalLinesAWhile = 8;

/// Logs `line` as a warning for the command being run, unless the same connection had the same line, or a few others
/// of the same command, refused within the while: a flood of forged commands costs a few lines and a count every
/// while, never a line each. The host's own calls are always logged.
void RefuseCommand(std::string_view command, const std::string& line);

/// Both checks pass whatever the host itself calls.
///
/// False, once the command is refused, for a number outside a machine's seats: the seat picks a pad on the sender's
/// machine and ranks its players' rows, so no other number may stand for one.
bool CheckSeat(std::string_view command, std::string_view who, int seat);

/// False, once the command is refused, for a number that is not finite, which would spread to every peer's drawing.
bool CheckFinite(std::string_view command, std::string_view who, float value);
bool CheckFinite(std::string_view command, std::string_view who, double value);

/// False, once the command is refused, for a value that its enumeration does not declare.
template <class Enum>
bool CheckDeclared(std::string_view command, std::string_view who, Enum value) {
    if (IsDeclared(value)) return true;
    RefuseCommand(command,
                  fmt::format("{} may not send {}: it names no {}", who, EnumName(value), TypeName(typeid(Enum))));
    return false;
}

/// False, once the command is refused, for a list of worn outfits with more entries than types of outfit, or with an
/// entry below none: peers keep and pass on what the host accepts.
bool CheckOutfitList(std::string_view command, std::string_view who, const std::vector<int>& outfits);

/// False, once the command is refused, for a colour with a channel outside 0 to 1, which no sprite can show.
bool CheckColour(std::string_view command, std::string_view who, const Color& colour);

}  // namespace brambleton
