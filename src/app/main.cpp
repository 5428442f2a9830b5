#include <fmt/core.h>

#include <cstdlib>

#include "app/command_line.h"
#include "app/frame_pacer.h"
#include "engine/scene/frame.h"

namespace brambleton {
namespace {

void Play(const CommandLine& line) {
    const Engine engine(line.engine);
    Launch(line.launch);
    FramePacer pacer;
    while (!Frame::IsQuitRequested()) Frame::Run(pacer.AwaitFrame());
}

}  // namespace
}  // namespace brambleton

int main(int count, char** arguments) {
    try {
        const auto line = brambleton::CommandLine::Parse(count, arguments);
        if (line.exitCode) return *line.exitCode;
        brambleton::Play(line);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return EXIT_FAILURE;
    }
}
