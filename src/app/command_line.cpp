#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "engine/system/build_info.h"

namespace brambleton {

CommandLine CommandLine::Parse(int count, char** arguments) {
    CommandLine line{.engine = {.windowTitle = "Brambleton"}};
    std::string dataFolder;

    CLI::App app("A party platform game for one to four players.", "brambleton");
    app.set_version_flag("--version", "Brambleton " + std::string(BuildInfo::Version()));
    app.add_option("--data-dir", dataFolder, "Keep saves here, not in $XDG_DATA_HOME/brambleton")->type_name("DIR");
    app.add_flag("--touch", line.launch.touch, "Play with the on-screen controls; the mouse acts as a finger");
    try {
        app.parse(count, arguments);
    } catch (const CLI::ParseError& outcome) {
        line.exitCode = app.exit(outcome);
    }
    line.engine.dataFolder = dataFolder;
    return line;
}

}  // namespace brambleton
