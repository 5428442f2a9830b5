#include "support/playtest.h"

namespace brambleton {

void Playtest::Boot(LaunchOptions options) {
    Launch(std::move(options));
    RunFrames();
}

void Playtest::StartIn(const std::string& scene) {
    if (!Scene::LoadNow(scene)) throw std::runtime_error("Could not start in the scene " + scene);
    RunFrames();
}

bool Playtest::WaitForScene(std::string_view scene) {
    return WaitForBackground([&] { return Scene::Name() == scene; });
}

}  // namespace brambleton
