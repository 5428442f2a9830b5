/*
 * Times a frame with a thousand animators in one state, and the mixing of twenty held synth
 * voices. Set-up stays outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/audio/synth/mixer.h"
#include "engine/scene/frame/frame.h"
#include "engine/scene/scene.h"
#include "engine/system/os/build_info.h"

namespace brambleton {
namespace {

void ThousandAnimators(benchmark::State& state, const char* stateName) {
    Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets");
    for (int i = 0; i < 1000; ++i) {
        Ref<Animator> animator = Object::Create("Reed")->Add<Animator>();
        animator->SetGraph(&LoadAnimationGraph("test/reed"));
        animator->Play(stateName);
    }
    // An untimed frame takes the work that only the first one does.
    Frame::Run(1.0 / 60);
    for (auto _ : state) Frame::Run(1.0 / 60);
    // The library may call this function several times in a process, and each call adds its own
    // thousand objects.
    Scene::Shutdown();
}

BENCHMARK_CAPTURE(ThousandAnimators, Idle, "Still");
BENCHMARK_CAPTURE(ThousandAnimators, Moving, "Sway");

void MixOneSecondOfTwentyVoices(benchmark::State& state) {
    const auto recipe = std::make_shared<const Recipe>(Recipe::Parse("horn 200 hold; rumble 600 hold"));
    Mixer mixer;
    for (int i = 0; i < 20; ++i) mixer.Start(SynthVoice(recipe, {}, i));
    // Two floats, left and right, for each sample of the second.
    std::vector<float> stereo(2 * SampleRate);
    for (auto _ : state) mixer.MixInto(stereo);
}

BENCHMARK(MixOneSecondOfTwentyVoices)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brambleton
