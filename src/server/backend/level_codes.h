#pragma once

#include <optional>
#include <string>

namespace brambleton::server {

constexpr int LevelCodeLength = 8;
constexpr int LobbyCodeLength = 4;

/// A level code in upper case without anything but letters and digits, when 8 remain; as the game spells them.
std::optional<std::string> SanitizeLevelCode(const std::string& input);

/// A lobby code: 4 letters A-Z once the rest is dropped.
std::optional<std::string> SanitizeLobbyCode(const std::string& input);

/// Random letters and digits (or letters only) from the system's random source.
std::string RandomCode(int length, bool lettersOnly);

/// A random identifier of 32 hexadecimal digits.
std::string RandomId();

}  // namespace brambleton::server
