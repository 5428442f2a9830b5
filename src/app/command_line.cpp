/*
 * Turns the program's arguments into engine options, launch options and, when there is nothing to
 * play, an exit code. Parse registers the options, whose callbacks convert each word through
 * ParseLevel, ParseAnimals or ParseMode and write straight into the launch options. A word that
 * fits nothing is reported by throwing CLI::ValidationError, which Parse catches together with the
 * parser's own errors. Whether a mode suits the number of animals is checked only once all is
 * parsed, since the options may come in any order.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "engine/system/os/build_info.h"
#include "engine/system/text/enum_names.h"
#include "engine/system/text/strings.h"
#include "game/core/levels/level_table.h"
#include "game/core/state/game_state.h"

namespace brambleton {
namespace {

/// By the name of its scene or of its enumerator.
LevelName ParseLevel(const std::string& name) {
    for (LevelName level : AllLevelValues()) {
        const std::string scene = GameState::GetLevelSceneName(level);
        // Skipped before either name is compared, so the lobby cannot be picked by its enumerator
        // either.
        if (scene == "TreeHouseLobby") continue;
        const LevelEntry* row = FindBuiltInLevel(level);
        if (EqualsIgnoringCase(name, scene) || EqualsIgnoringCase(name, row ? row->name : EnumName(level)))
            return level;
    }
    throw CLI::ValidationError("--level", "there is no level called " + name);
}

/// One player a join slot.
constexpr size_t MostAnimals = 4;

std::vector<Animals> ParseAnimals(const std::string& list) {
    std::vector<Animals> animals;
    for (std::string_view name : SplitList(list)) {
        // A word that is no enumerator and the word NONE itself both end up as NONE, and both are
        // refused below. Case does not matter, and a name given twice makes two players.
        const Animals animal = EnumFromName<Animals>(ToUpper(name)).value_or(Animals::NONE);
        if (animal == Animals::NONE)
            throw CLI::ValidationError("--animals", "there is no animal called " + std::string(name));
        animals.push_back(animal);
    }
    // Counted after the names are read, so a misspelt fifth name is reported as misspelt, not as
    // one too many.
    if (animals.size() > MostAnimals) throw CLI::ValidationError("--animals", "four animals at most");
    return animals;
}

GameMode ParseMode(const std::string& name) {
    if (const auto mode = EnumFromName<GameMode>(ToUpper(name))) return *mode;
    throw CLI::ValidationError("--mode", "there is no mode called " + name);
}

std::string ModeNames(int players) {
    std::string names;
    for (GameMode mode : ModesForPlayers(players)) {
        names += names.empty() ? "" : " or ";
        names += EnumName(mode);
    }
    return names;
}

std::string ModeHelp() {
    return "The mode of that level: one animal, or none, plays " + ModeNames(1) +
           ", and two to four on the couch play " + ModeNames(2) + "; the first of each is the default";
}

/// Each number of animals allows only some modes.
void CheckMode(const LaunchOptions& launch) {
    if (!launch.mode) return;
    // No animals at all counts as one player, so an empty list is held to the same modes as a
    // single name.
    const int players = std::max(1, static_cast<int>(launch.animals.size()));
    if (std::ranges::count(ModesForPlayers(players), *launch.mode)) return;
    throw CLI::ValidationError("--mode", std::string(EnumName(*launch.mode)) + " is not for " +
                                             (players == 1 ? "one animal" : "several animals") + "; take " +
                                             ModeNames(players));
}

// The callbacks run later, inside app.parse, so `launch` must refer to an object that outlives
// this call.
void AddShortcuts(CLI::App& app, LaunchOptions& launch) {
    auto setLevel = [&](const std::string& name) { launch.level = ParseLevel(name); };
    auto setAnimals = [&](const std::string& list) { launch.animals = ParseAnimals(list); };
    CLI::Option* level =
        app.add_option_function<std::string>("--level", setLevel, "Go straight to a level, such as Farm");
    level->type_name("NAME");
    auto setMode = [&](const std::string& name) { launch.mode = ParseMode(name); };
    app.add_option_function<std::string>("--animals", setAnimals, "Who plays that level, such as HORSE,SHEEP")
        ->type_name("LIST")
        ->needs(level);
    app.add_option_function<std::string>("--mode", setMode, ModeHelp())->type_name("NAME")->needs(level);
    app.add_option("--scene", launch.scene, "Open a scene after the boot")->type_name("NAME")->excludes(level);
}

}  // namespace

CommandLine CommandLine::Parse(int count, char** arguments) {
    CommandLine line{.engine = {.windowTitle = "Brambleton"}};
    // The parser writes here through a reference while parsing. It stays empty if the option is
    // not given.
    std::string dataFolder;

    CLI::App app("A party platform game for one to four players.", "brambleton");
    app.set_version_flag("--version", "Brambleton " + std::string(BuildInfo::Version()));
    app.add_option("--data-dir", dataFolder, "Keep saves here, not in $XDG_DATA_HOME/brambleton")->type_name("DIR");
    app.add_flag("--touch", line.launch.touch, "Play with the on-screen controls; the mouse acts as a finger");
    app.add_flag("--free-cam", line.launch.freeCamera, "Let the keyboard steer the game camera");
    AddShortcuts(app, line.launch);

    // The parser would take this spelling for a row of one-letter flags.
    std::vector<const char*> words(arguments, arguments + count);
    // Comparing with a string_view compares the text, not the pointers. Only this copy of the list
    // is changed.
    std::ranges::replace(words, std::string_view("-freeCam"), "--free-cam");
    try {
        app.parse(count, words.data());
        // Stands inside the try so that its error is printed and turned into an exit code like the
        // parser's own.
        CheckMode(line.launch);
    } catch (const CLI::ParseError& outcome) {
        // Requests for help and for the version arrive here as exceptions too; for those, exit
        // prints the text and returns 0.
        line.exitCode = app.exit(outcome);
    }
    line.engine.dataFolder = dataFolder;
    return line;
}

}  // namespace brambleton
