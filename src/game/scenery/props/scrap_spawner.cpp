#include "game/scenery/props/scrap_spawner.h"

namespace brambleton {
namespace {

/// Where the blocks come in: above the chute of the scrap yard.
constexpr Vec3 DropPoint{37.5f, 30.5f, 0};

}  // namespace

REGISTER_COMPONENT(ScrapSpawner);

void ScrapSpawner::Describe(Fields& fields) {
    fields.Required("scrapBlock", scrapBlock);
    fields.Optional("timeDelay", timeDelay);
}

void ScrapSpawner::OnStart() {
    StartRoutine(Example());
}

Routine ScrapSpawner::Example() {
    for (int i = 0; i < BlockCount; ++i) {
        co_await Seconds(static_cast<float>(timeDelay));
        scrapBlock.Instantiate({.position = DropPoint, .rotation = NoRotation});
        ++spawned;
    }
}

}  // namespace brambleton
