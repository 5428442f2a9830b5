#pragma once

#include <string>
#include <string_view>

namespace brambleton {

class GhostData;

/// Of the device's language, whatever language the game is in.
std::string DeviceDecimalSeparator();

/// The text of a ghost file, on one line. Its floats have seven significant digits, and the animal is left out.
std::string GhostXml(const GhostData& ghost, std::string_view decimalSeparator = DeviceDecimalSeparator());

}  // namespace brambleton
