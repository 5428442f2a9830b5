/*
 * Times a frame with no objects and with 10,000 whose one component adds nothing to its base,
 * after an untimed frame that meets the new objects first.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/frame/frame.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/scene.h"

namespace brambleton {
namespace {

class Marker : public Component {};

void IdleObjects(benchmark::State& state) {
    for (int64_t i = 0; i < state.range(0); ++i) Object::Create("Idle")->Add<Marker>();
    Frame::Run(1.0 / 60);
    for (auto _ : state) Frame::Run(1.0 / 60);
    Scene::Shutdown();
}

BENCHMARK(IdleObjects)->Arg(0)->Arg(10'000);

}  // namespace
}  // namespace brambleton
