#include "engine/engine.h"

#include <random>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/net/net.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/scene.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "engine/system/os/links.h"
#include "engine/ui/text/font.h"

namespace brambleton {
namespace {

bool LogLink(const std::string& address) {
    Log::Info("There is no browser to open {} in", address);
    return true;
}

}  // namespace

Engine::Engine(const EngineOptions& options) try {
    DataFolder::Open(options.dataFolder.empty() ? DataFolder::Default() : options.dataFolder);
    Preferences::Load();
    Random() = RandomSource(options.seed ? *options.seed : std::random_device()());
    if (options.startDate) Time::InjectWallClock(*options.startDate);

    if (options.headless) {
        Links::SetBrowser(LogLink);
    } else {
        Screen::OpenWindow(options.windowTitle);
        Renderer::ReadyShadersAside();
        Font::Get();  // Its faces open while the shaders are readied, as the first picture waits for both.
        // Opening the sound library while the shaders are readied would hold up the driver's own lookups of symbols,
        // and what the title posts before the device opens waits for it (audio.h).
        Renderer::AfterFirstPresent([] { Audio::OpenDevice(); });
    }
    Input::Start(!options.headless);
} catch (...) {
    // A library that cannot be opened fails the start while the shaders may still be compiling aside. Left to the
    // end of the process, the driver's own clean-up at exit would run before ours and free what they are using.
    Screen::Close();
    GlContext::Stop();
}

Engine::~Engine() {
    Scene::Shutdown();
    Net::Stop();
    Input::Stop();
    Audio::CloseDevice();
    Screen::Close();
}

}  // namespace brambleton
