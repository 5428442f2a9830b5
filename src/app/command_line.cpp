#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "engine/system/build_info.h"
#include "engine/system/enum_names.h"
#include "engine/system/strings.h"
#include "game/core/game_state.h"
#include "game/core/level_table.h"

namespace brambleton {
namespace {

/// By the name of its scene or of its enumerator.
LevelName ParseLevel(const std::string& name) {
    for (LevelName level : AllLevelValues()) {
        const std::string scene = GameState::GetLevelSceneName(level);
        if (scene == "TreeHouseLobby") continue;
        const LevelEntry* row = FindBuiltInLevel(level);
        if (EqualsIgnoringCase(name, scene) || EqualsIgnoringCase(name, row ? row->name : EnumName(level)))
            return level;
    }
    throw CLI::ValidationError("--level", "there is no level called " + name);
}

std::vector<Animals> ParseAnimals(const std::string& list) {
    std::vector<Animals> animals;
    for (std::string_view name : SplitList(list)) {
        const Animals animal = EnumFromName<Animals>(ToUpper(name)).value_or(Animals::NONE);
        if (animal == Animals::NONE)
            throw CLI::ValidationError("--animals", "there is no animal called " + std::string(name));
        animals.push_back(animal);
    }
    return animals;
}

void AddShortcuts(CLI::App& app, LaunchOptions& launch) {
    auto setLevel = [&](const std::string& name) { launch.level = ParseLevel(name); };
    auto setAnimals = [&](const std::string& list) { launch.animals = ParseAnimals(list); };
    CLI::Option* level =
        app.add_option_function<std::string>("--level", setLevel, "Go straight to a level, such as Farm");
    level->type_name("NAME");
    app.add_option_function<std::string>("--animals", setAnimals, "Who plays that level, such as HORSE,SHEEP")
        ->type_name("LIST")
        ->needs(level);
    app.add_option("--scene", launch.scene, "Open a scene after the boot")->type_name("NAME")->excludes(level);
}

}  // namespace

CommandLine CommandLine::Parse(int count, char** arguments) {
    CommandLine line{.engine = {.windowTitle = "Brambleton"}};
    std::string dataFolder;

    CLI::App app("A party platform game for one to four players.", "brambleton");
    app.set_version_flag("--version", "Brambleton " + std::string(BuildInfo::Version()));
    app.add_option("--data-dir", dataFolder, "Keep saves here, not in $XDG_DATA_HOME/brambleton")->type_name("DIR");
    app.add_flag("--touch", line.launch.touch, "Play with the on-screen controls; the mouse acts as a finger");
    app.add_flag("--free-cam", line.launch.freeCamera, "Let the keyboard steer the game camera");
    AddShortcuts(app, line.launch);

    // The parser would take this spelling for a row of one-letter flags.
    std::vector<const char*> words(arguments, arguments + count);
    std::ranges::replace(words, std::string_view("-freeCam"), "--free-cam");
    try {
        app.parse(count, words.data());
    } catch (const CLI::ParseError& outcome) {
        line.exitCode = app.exit(outcome);
    }
    line.engine.dataFolder = dataFolder;
    return line;
}

}  // namespace brambleton
