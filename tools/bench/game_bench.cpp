#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <thread>

#include "bare_world.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_system.h"
#include "engine/net/net.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/frame/frame.h"
#include "engine/system/log.h"
#include "engine/system/os/build_info.h"
#include "game/pieces/placeable.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

std::atomic<int64_t> allocations = 0;

}  // namespace
}  // namespace brambleton

// Counts every allocation, so that a steady frame can show how few it makes. The compiler cannot see that these pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    ++brambleton::allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

namespace brambleton {
namespace {

/// Pieces that move or fire by themselves once the round runs.
constexpr const char* LivelyPieces[] = {
    "platforms/floating_platform", "platforms/rotating_block", "traps/linear_saw",
    "traps/spinning_saw",          "traps/swinging_axe",       "traps/crossbow",
    "traps/tennis_launcher",       "traps/punching_block",     "platforms/ferris_wheel",
    "traps/paper_plane_launcher"};

/// Pieces that only stand, or wait for someone to touch them.
constexpr const char* StillPieces[] = {"platforms/crate",
                                       "platforms/hay_bale",
                                       "platforms/plank",
                                       "platforms/log",
                                       "platforms/stone_block",
                                       "platforms/hedge",
                                       "platforms/stairs",
                                       "traps/barbed_wire",
                                       "platforms/ice",
                                       "platforms/spring",
                                       "items/coin",
                                       "traps/pressure_spikes",
                                       "platforms/crumbling_block",
                                       "platforms/bracket"};

/// A free-play match of four players in the paddock, run past its building into the running, with a level full of
/// catalogue pieces in rows above the ground. Each player's pad swings its character to and fro over the ground.
class RunningMatch : public MatchTest {
public:
    static constexpr int Players = 4;

    /// With more than one peer, each is a process with one player, and all of them go through the same calls.
    explicit RunningMatch(int pieceCount, int peerCount = 1) : MatchTest(peerCount) {
        Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets");
        Log::SetPrintLevel(Log::Level::Warning);
        StartMatch(GameMode::FREEPLAY, Players);
        if (!WaitForPhase(GamePhase::PLACE)) throw std::runtime_error("The match never reached its building");
        // `BENCH_LIVELY` names one kind of lively piece to stand in for all of them, to see what that kind costs.
        const char* lively = std::getenv("BENCH_LIVELY");
        for (int index = 0; index < pieceCount; ++index) {
            const std::string name = index % 3 != 0 ? StillPieces[index % std::size(StillPieces)]
                                     : lively       ? lively
                                                    : LivelyPieces[index / 3 % std::size(LivelyPieces)];
            const Vec3 position(-24.f + 2.5f * (index % 20), 4.f + 3.f * (index / 20), 0);
            Template<Placeable>("pieces/" + name).Instantiate({.position = position})->Place(1 + index % Players);
        }
        RunSeconds(0.5);
        for (int number = 1; number <= Players; ++number) {
            const auto runs = [=] { return CharacterOf(number).Enabled(); };
            if (PlaysHere(number)) PadOf(number).Hold(BackButton);
            if (!WaitUntil(runs)) throw std::runtime_error("A player never switched to running");
            if (PlaysHere(number)) PadOf(number).Release(BackButton);
        }
        if (!WaitForPhase(GamePhase::PLAY)) throw std::runtime_error("The match never reached its running");
        RunSeconds(1);
    }

    void TestBody() override {}

    /// One frame of the running, in which every character is steered. A stick is tilted only when the way changes, as
    /// a player holds it: each tilt makes SDL read every pad anew, which no frame of the game does by itself.
    void Step() {
        const float way = ++frames / 45 % 2 == 0 ? 1.f : -1.f;
        if (way != std::exchange(heldWay, way)) {
            for (int number = 1; number <= Players; ++number) {
                if (PlaysHere(number)) PadOf(number).Tilt({way, 0});
            }
        }
        Frame::Run(1.0 / 60);
    }

    using MatchTest::peers;

private:
    int frames = 0;
    float heldWay = 0;
};

void Frame(benchmark::State& state) {
    RunningMatch match(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) match.Step();
    const int64_t allocatedBefore = allocations;
    for (auto _ : state) match.Step();
    state.counters["allocations"] = {static_cast<double>(allocations - allocatedBefore),
                                     benchmark::Counter::kAvgIterations};
    state.counters["pieces"] = Count(Placeable::AllPlaceables());
}
BENCHMARK(Frame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

/// A set number of frames, in a function of their own, so that a cache simulator can count what they alone read and
/// miss (`tools/bench/cache_sim.sh`), which the load of the machine leaves alone as timing does not.
[[gnu::noinline]] void RunCountedFrames(RunningMatch& match, int frames) {
    for (int i = 0; i < frames; ++i) match.Step();
}

void CountedFrames(benchmark::State& state) {
    RunningMatch match(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) match.Step();
    for (auto _ : state) RunCountedFrames(match, static_cast<int>(state.range(1)));
}
BENCHMARK(CountedFrames)
    ->Args({100, 60})
    ->Args({500, 60})
    ->Args({2000, 60})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// Box2D's step alone on a copy of the bodies and fixtures of the same match, taken after the same warm-up, so that
/// `Frame` can be read as a multiple of it. The copy is taken anew every two seconds of play, as kinematic pieces keep
/// the speed they were copied with and would otherwise drift out of the level.
void BareStep(benchmark::State& state) {
    RunningMatch match(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) match.Step();
    BareWorld world;
    constexpr int StepsPerCopy = 120;
    int steps = 0;
    for (auto _ : state) {
        if (steps++ % StepsPerCopy == 0) {
            state.PauseTiming();
            world.CopyGame();
            state.ResumeTiming();
        }
        world.Step();
    }
    state.counters["bodies"] = world.BodyCount();
}
BENCHMARK(BareStep)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

/// The same level drawn at 1280x720 as the game draws it, on a window of no display, until the pixels are there. Each
/// timed frame also runs its step, which `Frame` gives alone.
void Draw(benchmark::State& state) {
    RunningMatch match(static_cast<int>(state.range(0)));
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Screen::OpenWindow("Benchmark");
    for (int i = 0; i < 120; ++i) match.Step();
    glFinish();
    for (auto _ : state) {
        match.Step();
        glFinish();
    }
    state.counters["drawCalls"] = Renderer::LastStatistics().drawCalls;
    if (const char* file = std::getenv("BENCH_PICTURE")) Renderer::CaptureScreen().SavePng(file);
    Screen::Close();
}
BENCHMARK(Draw)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Ten seconds of the running with four players on four peers: what the host sends to each of the other three.
void Traffic(benchmark::State& state) {
    RunningMatch match(static_cast<int>(state.range(0)), RunningMatch::Players);
    constexpr int Seconds = 10;
    for (auto _ : state) {
        const int64_t sentBefore = Net::Traffic().bytesSent;
        for (int i = 0; i < Seconds * 60; ++i) match.Step();
        const double perClient =
            static_cast<double>(Net::Traffic().bytesSent - sentBefore) / (RunningMatch::Players - 1);
        state.counters["bytesPerSecondToEachClient"] = perClient / Seconds;
    }
    match.peers.Meet();
    // Only the host reports.
    if (!match.peers.IsHost()) std::exit(0);
}
BENCHMARK(Traffic)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

class LoadingGame : public Playtest {
public:
    void TestBody() override {}
};

/// From the request to the end of the scene's first frame, as the loading splash waits for it, headless: art is drawn
/// when first seen, which `DrawNewArt` measures. The first load in a process reads and parses every file:
/// `coldMs`.
void LoadScene(benchmark::State& state, const char* scene) {
    LoadingGame game;
    double cold = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!Scene::LoadNow(scene)) state.SkipWithError("no such scene");
        Frame::Run(1.0 / 60);
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (cold < 0) cold = milliseconds;
    }
    state.counters["coldMs"] = cold;

    // Once more, until a picture with all of its art is there, as a player would see it at the earliest.
    const auto start = std::chrono::steady_clock::now();
    Scene::LoadNow(scene);
    Frame::Run(1.0 / 60);
    benchmark::DoNotOptimize(Renderer::CaptureScreen());
    state.counters["artMiB"] = static_cast<double>(Renderer::LastStatistics().artBytes >> 20);
    state.counters["withPictureMs"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
BENCHMARK_CAPTURE(LoadScene, TreeHouseLobby, "TreeHouseLobby")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LoadScene, Farm, "Farm")->Unit(benchmark::kMillisecond)->UseRealTime();

/// Milliseconds that a call takes.
template <class Call>
double TimeOf(Call call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Frames paced as a screen would pace them, so that what the sound does on its own threads keeps to its real time.
/// The slowest frame, in milliseconds, from frame `from` on.
double RunPaced(double seconds, int from) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    double worst = 0;
    auto next = Clock::now();
    for (int frame = 0; frame < seconds * 60; ++frame) {
        const double milliseconds = TimeOf([] { Frame::Run(1.0 / 60); });
        if (frame >= from) worst = std::max(worst, milliseconds);
        std::this_thread::sleep_until(next += period);
    }
    return worst;
}

/// What sound costs the frames of a match with a device that listens (SDL's silent one, unless `SDL_AUDIODRIVER`
/// names another), headless: the title's tune, the treehouse's, and the level's with its ambience, each posted as the
/// game posts it and given three seconds, then the first play of every effect, loop and ambience in the tables, four a
/// frame, on one object. `worstMusicMs` and `worstEffectsMs` are the slowest frames of each part, without the load of
/// a scene and its first frame, which `LoadScene` measures (the tunes change later, after a fade); `slowestPostMs` is
/// the slowest single event.
void PlayNewSounds(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LoadingGame game;
    if (!Audio::OpenDevice()) return state.SkipWithError("no sound device opens");
    Audio::LoadTables();  // as the game does when it starts
    for (auto _ : state) {
        std::string tunes;
        double worstMusic = 0;
        double slowestPost = 0;
        const auto post = [&](const std::string& event, const Object* on) {
            slowestPost = std::max(slowestPost, TimeOf([&] { Audio::Post(event, on); }));
        };
        const auto play = [&](const char* scene, std::initializer_list<const char*> events) {
            if (scene && !Scene::LoadNow(scene)) state.SkipWithError("no such scene");
            for (const char* event : events) post(event, nullptr);
            worstMusic = std::max(worstMusic, RunPaced(3, scene ? 1 : 0));
            tunes += Audio::CurrentTune() + " ";
        };
        Audio::SetSwitch("Menus", "Main_Menu");
        play(nullptr, {"MUS_Menu_Start"});
        play("TreeHouseLobby", {"Lobby_Freeplay"});
        play("Farm", {"MUS_Level_Farm", "SFX_Level_Farm_Ambiance"});

        std::vector<std::string> events;
        for (const SoundRule& rule : SoundSystem::Get().Table().Rules()) {
            using Kind = SoundRule::Kind;
            if (rule.kind != Kind::Sound && rule.kind != Kind::Loop && rule.kind != Kind::Ambience) continue;
            for (std::string event : rule.events) {
                if (const size_t star = event.find('*'); star != event.npos) event.replace(star, 1, "Horse");
                events.push_back(event);
            }
        }
        const Ref<Object> sounder = Object::Create("Sounder");
        double worstEffects = 0;
        for (size_t next = 0; next < events.size();) {
            worstEffects = std::max(worstEffects, TimeOf([&] {
                                        for (const size_t end = std::min(next + 4, events.size()); next < end; ++next) {
                                            post(events[next], sounder.Get());
                                        }
                                        Frame::Run(1.0 / 60);
                                    }));
        }
        Audio::StopAll();
        sounder->Destroy();

        state.counters["worstMusicMs"] = worstMusic;
        state.counters["worstEffectsMs"] = worstEffects;
        state.counters["slowestPostMs"] = slowestPost;
        state.counters["effects"] = static_cast<double>(events.size());
        state.SetLabel(tunes);
    }
    Audio::CloseDevice();
}
BENCHMARK(PlayNewSounds)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brambleton
