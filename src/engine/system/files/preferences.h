#pragma once

#include <string>
#include <string_view>

/// Small values kept by key in the data folder. Every change is stored at once. Main thread only.
/// A file that cannot be read or written is logged, and the game goes on with what it has.
namespace brambleton::Preferences {

/// Reads the data folder's preferences in place of those in memory.
void Load();

bool Has(std::string_view key);
void Remove(std::string_view key);

/// The fallback also stands in for a value of another type.
std::string GetText(std::string_view key, std::string_view fallback = "");
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);

void SetText(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);

}  // namespace brambleton::Preferences
