#pragma once

#include <string_view>

namespace brambleton {

/// Whether a level's name may be looked up as a local save: a name from another player or from the profile that
/// holds a path separator is shown as it is, but stands for no file. Dots are fine, since every file of a save adds
/// to its name.
inline bool NamesASaveFile(std::string_view name) {
    using namespace std::string_view_literals;
    return name.find_first_of("/\0"sv) == std::string_view::npos;
}

}  // namespace brambleton
