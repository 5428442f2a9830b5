#pragma once

#include <string>

namespace brambleton {

/// Runs a command line of the shell, which must be our own, and gives its exit status as `pclose` gives it, with what
/// it printed to its output in `output`.
int RunShellCommand(const std::string& command, std::string& output);

}  // namespace brambleton
