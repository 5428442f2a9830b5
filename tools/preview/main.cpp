/*
 * Turns the command line into Options, draws the subjects and saves one PNG. The names come as a
 * single list, whose last entry is taken off as the output file before drawing. The run fails on
 * an exception, which main logs, and also when an error was merely logged on the way, though the
 * picture is then still written.
 */
#include <CLI/CLI.hpp>

#include <atomic>

#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"
#include "subjects.h"

namespace brambleton::preview {
namespace {

IVec2 ParseSize(std::string_view text) {
    // A text without an x is a single part that serves as both sides, so 64 means 64x64; 1x2x3 and
    // sides below 1 are refused.
    const std::vector<std::string_view> sides = Split(text, 'x');
    const IVec2 size(ParseNumber<int>(sides.front()), ParseNumber<int>(sides.back()));
    if (sides.size() > 2 || size.x < 1 || size.y < 1) throw ParseError(text, "a size such as 1920x1080");
    return size;
}

void DeclareOptions(CLI::App& app, Options& options) {
    // The option's callback keeps a reference to the field, so the Options must outlive the
    // parsing. An optional field stays empty unless its flag is given.
    auto parsed = [&](const char* flag, auto& field, auto parse, const char* help) {
        app.add_option_function<std::string>(
            flag, [&field, parse](const std::string& text) { field = parse(text); }, help);
    };
    auto listed = [&](const char* flag, std::vector<std::string>& field, const char* help) {
        // Without extra arguments each flag takes one word only, so "--show Hat,Scarf fox out.png"
        // shows two objects and leaves fox and out.png to the names.
        app.add_option(flag, field, help)->delimiter(',')->allow_extra_args(false);
    };
    app.add_option("names", options.names, "What to draw, and last the .png file to write")->required();
    parsed("--size", options.size, ParseSize, "WIDTHxHEIGHT of the picture, or the most for one cell of a sheet");
    parsed("--scale", options.scale, ParseNumber<float>, "Pixels to the unit; the game shows about 40 at 720p");
    parsed("--view", options.view, Bounds::Parse, "The part of the world to show: \"centreX centreY width height\"");
    parsed("--background", options.background, Color::Parse, "A colour such as \"#fff6e3\"");
    app.add_flag("--whole", options.whole, "Frame all that is drawn instead of using the scene's cameras");
    app.add_flag("--colliders", options.colliders, "Outline solid colliders in green and triggers in orange");
    app.add_option("--time", options.seconds, "Seconds to let animators and particles run first");
    listed("--show", options.shown, "Switch on the objects of these names");
    listed("--hide", options.hidden, "Switch off the objects of these names");
    listed("--clip", options.clips, "Draw these animator states as strips, or \"all\"");
    app.add_option("--frames", options.frames, "The pictures in a strip")->check(CLI::Range(2, 100));
    app.add_flag("--live", options.live, "Keep the game's own components, which are otherwise left out");
}

int Run(int argumentCount, char** arguments) {
    Options options;
    CLI::App app(
        "Draws a scene, a template or a picture; several of them, or a folder, make a contact sheet.\n"
        "Begin a name with scenes/, templates/ or art/ to say which is meant; \"catalogue\" is every piece that\n"
        "players can be given; \"wardrobe/fox\" is each outfit of the fox worn in a few poses. --scale 40 shows\n"
        "them at the size of the game.");
    DeclareOptions(app, options);
    CLI11_PARSE(app, argumentCount, arguments);
    const std::string output = options.names.back();
    options.names.pop_back();
    // With "fox hat", hat would be taken for the file, so the ending is checked before anything is
    // drawn.
    if (options.names.empty() || !output.ends_with(".png"))
        throw std::runtime_error("Name a subject, then a .png file.");

    std::atomic<bool> failed = false;
    // Declared after the flag that it sets, so that it is gone before the flag is. It still
    // listens during Scene::Shutdown, whose errors count too.
    const Log::Listener listener(
        [&](Log::Level level, std::string_view) { failed = failed || level == Log::Level::Error; });
    Assets::AddRoot(TestAssets());
    DrawSubjects(options).SavePng(output);
    Scene::Shutdown();
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace
}  // namespace brambleton::preview

int main(int argumentCount, char** arguments) {
    try {
        return brambleton::preview::Run(argumentCount, arguments);
    } catch (const std::exception& failure) {
        brambleton::Log::Error("{}", failure.what());
        return EXIT_FAILURE;
    }
}
