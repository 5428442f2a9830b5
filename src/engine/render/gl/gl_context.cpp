#include "engine/render/gl/gl_context.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

#include <cstdlib>
#include <future>
#include <utility>

namespace brambleton::GlContext {
namespace {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
bool software = false;
/// The window is to be opened through EGL first, on our own choice.
bool eglFirst = false;
std::future<void> aside;
thread_local bool isAside = false;

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({}).", what, SDL_GetError()));
}

void Start(const std::string& title, const WindowArea& place, Uint32 flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);

    SDL_Window* created = SDL_CreateWindow(title.c_str(), place.position.x, place.position.y, place.size.x,
                                           place.size.y, flags | SDL_WINDOW_OPENGL);
    context = created ? SDL_GL_CreateContext(created) : nullptr;
    if (!context) {
        if (created) SDL_DestroyWindow(created);
        Fail("The game needs OpenGL ES 3.0, which could not be started");
    }
    window = created;

    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software = renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

/// SDL falls back on a driver that shows nothing, which is only of use to someone who asked for it.
bool FellBackOnNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return !SDL_GetHint(SDL_HINT_VIDEODRIVER) && (driver == "offscreen" || driver == "dummy");
}

/// Keeps every library that is loaded now loaded until the process ends. Stopping the video system unloads the
/// driver, and a driver's globals that vanish take the only references to its allocations with them, which the leak
/// check at exit would then report.
void KeepLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void*) {
            if (library->dlpi_name && *library->dlpi_name) {
                dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

/// Registered before any static that holds textures or buffers is made, so it runs after their destructors: the
/// driver's threads end with the context and the display, before the checks that run at exit look at every thread.
[[maybe_unused]] const int stopsAtExit = std::atexit(Stop);

/// A software driver compiles each vertex shader into machine code before its first draw, as it does the fragment
/// shaders, and the first picture waits for that. Ours only passes the corners through, and the few thousand corners
/// of a frame cost less interpreted than the compiling did. Only a driver that draws on the processor reads this, and
/// it is set before `main`, while no other thread can be reading the environment.
[[maybe_unused]] const int interpretsVertices = setenv("DRAW_USE_LLVM", "0", 0);

}  // namespace

void Stop() {
    if (aside.valid()) aside.wait();
    if (!window) return;
    KeepLibrariesLoaded();
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(std::exchange(context, nullptr));
    SDL_DestroyWindow(std::exchange(window, nullptr));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Require() {
    if (isAside) return;
    if (aside.valid()) {
        std::future<void> finished = std::exchange(aside, {});
        finished.wait();
        SDL_GL_MakeCurrent(window, context);
        finished.get();
    }
    if (window) return;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("Drawing without a display could not be started");
    Start("", {{SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED}, {16, 16}}, SDL_WINDOW_HIDDEN);
}

void RunAside(std::function<void()> work) {
    Require();
    SDL_GL_MakeCurrent(window, nullptr);
    aside = std::async(std::launch::async, [work = std::move(work)] {
        struct Current {
            Current() {
                isAside = true;
                SDL_GL_MakeCurrent(window, context);
            }
            ~Current() {
                // What was drawn here is finished before the context goes back: otherwise the software driver keeps
                // the first texture that the game draws from next for good, deleted or not.
                glFinish();
                SDL_GL_MakeCurrent(window, nullptr);
                SDL_TLSCleanup();  // SDL frees its per-thread state only in threads of its own.
            }
        } current;
        work();
    });
}

void StartDisplay() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    // On X, SDL would ask GLX whether it can make a GL ES context, through a context of its own made for the question,
    // and then make ours through EGL all the same; the driver that answered stays loaded beside the one that draws,
    // with a screen, a pool of threads and a compiler's heap of its own. Going to EGL at once leaves only the one.
    // SDL reads this as the video system starts; the player's own setting of it comes first.
    if (!SDL_GetHint(SDL_HINT_VIDEO_X11_FORCE_EGL)) eglFirst = SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("The game could not open a window");
    if (FellBackOnNoDisplay()) throw std::runtime_error("The game could not open a window: there is no display.");
}

SDL_Window* OpenWindow(const std::string& title, const WindowArea& place) {
    if (window) {
        SDL_SetWindowSize(window, place.size.x, place.size.y);
        SDL_SetWindowPosition(window, place.position.x, place.position.y);
        SDL_ShowWindow(window);
        return window;
    }
    StartDisplay();
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    try {
        Start(title, place, flags);
    } catch (const std::runtime_error&) {
        if (!std::exchange(eglFirst, false)) throw;
        // A system without EGL may still have GLX.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        StartDisplay();
        Start(title, place, flags);
    }
    return window;
}

bool IsSoftware() {
    return software;
}

}  // namespace brambleton::GlContext
