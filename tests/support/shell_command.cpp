/*
 * Runs the command through popen and adds its standard output to whatever the string already
 * holds, or returns -1 if no pipe opens.
 */
#include "support/shell_command.h"

#include <cstdio>

namespace brambleton {

int RunShellCommand(const std::string& command, std::string& output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    return pclose(pipe);
}

}  // namespace brambleton
