#include <fmt/core.h>
#include <malloc.h>

#include <cstdlib>

#include "app/command_line.h"
#include "app/frame_pacer.h"
#include "engine/scene/frame/frame.h"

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
    // Art on its way to a texture passes through large buffers that live a moment, many of them on worker threads.
    // Above this size each is mapped on its own and given back when freed. By default the allocator raises the size
    // each time it frees such a buffer and keeps the later ones in its pools: 10 MiB and more of the peak.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Each thread that allocates would otherwise get a pool of its own, which keeps what it freed: the driver's
    // shaders readied aside, the art rasterised in the background and the tunes' loader leave 1-2 MiB behind.
    mallopt(M_ARENA_MAX, 1);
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
