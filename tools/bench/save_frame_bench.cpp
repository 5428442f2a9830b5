#include <benchmark/benchmark.h>

#include "engine/assets/assets.h"
#include "engine/scene/frame/frame.h"
#include "engine/system/codecs/lzma.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "engine/system/os/build_info.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/pieces/placeable.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

constexpr const char* Pieces[] = {"platforms/crate",       "platforms/plank",  "platforms/log",
                                  "platforms/stone_block", "traps/linear_saw", "traps/swinging_axe",
                                  "traps/crossbow",        "platforms/spring", "items/coin",
                                  "platforms/ferris_wheel"};

/// A free-play match of one player in its building, with a level of catalogue pieces at uneven places, so that its
/// snapshot compresses as a player's does.
class BuiltMatch : public MatchTest {
public:
    explicit BuiltMatch(int pieceCount) {
        Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets");
        Log::SetPrintLevel(Log::Level::Warning);
        StartMatch(GameMode::FREEPLAY);
        if (!WaitForPhase(GamePhase::PLACE)) throw std::runtime_error("The match never reached its building");
        for (int index = 0; index < pieceCount; ++index) {
            const Vec3 position(-24.f + 2.37f * (index % 20), 4.f + 3.13f * (index / 20), 0);
            Template<Placeable>(std::string("pieces/") + Pieces[index % std::size(Pieces)])
                .Instantiate({.position = position, .rotation = FromAngle(index % 4 * 90.0f)})
                ->Place(1);
        }
        RunSeconds(0.5);
        // As in play, no frame waits for the file worker.
        WorkerThreadManager::lockstep = false;
    }

    void TestBody() override {}

    using MatchTest::Match;
    using MatchTest::Spawn;

    static QuickSaver& Saver() { return *Match().Find<QuickSaver>(); }
};

double MillisecondsOf(const std::function<void()>& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The slower of the two frames that the work can hold up: the one that makes the call, which the call is part of,
/// and the one in which `done` comes to hold and the file worker has nothing left. The frames between only wait.
double WorstFrameOf(const std::function<void()>& call, const std::function<bool()>& done) {
    constexpr double Step = 1.0 / 60;
    const double first = MillisecondsOf([&] {
        call();
        Frame::Run(Step);
    });
    const auto finished = [&] { return done() && WorkerThreadManager::Instance().IsIdle(); };
    for (int frame = 0; frame < 6000 && !finished(); ++frame) {
        const double milliseconds = MillisecondsOf([] { Frame::Run(Step); });
        if (finished()) return std::max(first, milliseconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!done()) throw std::runtime_error("The work never finished");
    return first;
}

/// The worst frame that each way of keeping or loading a full level, or a ruleset, holds up during play, in
/// milliseconds: the host sending the level to its peers as a round begins, the level saved from the tablet, the
/// level's file read back, and a ruleset saved from the book and read back. `frameMs` is a frame with none of them;
/// `captureMs` and `compressMs` are the level's capture and its compression on their own. Each figure is the least of
/// the iterations': a hold-up of the game's own comes back every time, and the shared machine's do not.
void SaveAndLoadWorstFrame(benchmark::State& state) {
    BuiltMatch match(static_cast<int>(state.range(0)));
    const std::string xml = GetXmlString(*BuiltMatch::Saver().GetCurrentXmlSnapshot(false));
    const Bytes plain(xml.begin(), xml.end());
    Bytes packed;
    const double capture = MillisecondsOf([] { BuiltMatch::Saver().GetCurrentXmlSnapshot(false); });
    const double compress = MillisecondsOf([&] { packed = Lzma::Compress(xml); });
    constexpr double Unmeasured = 1e9;
    double frame = Unmeasured, send = Unmeasured, save = Unmeasured, load = Unmeasured, keep = Unmeasured,
           saveRules = Unmeasured, loadRules = Unmeasured;
    const Ref<UndergroundComputer> computer =
        BuiltMatch::Spawn(R"(<object name="Computer" scale="0.01"><Canvas/><UiRect size="2000 1200"/>)"
                          R"(<UndergroundComputer/></object>)")
            ->Find<UndergroundComputer>();
    int saved = 0;
    for (auto _ : state) {
        frame = std::min(frame, WorstFrameOf([] {}, [] { return true; }));
        bool sent = false;
        send = std::min(
            send, WorstFrameOf([&] { BuiltMatch::Match().CompressAndSendSnapshotBytes(plain, [&] { sent = true; }); },
                               [&] { return sent; }));

        bool written = false;
        save =
            std::min(save, WorstFrameOf(
                               [&] {
                                   BuiltMatch::Saver().DoLocalSave("Bench", LevelTypes::Versus, false,
                                                                   [&](bool, const std::string&) { written = true; });
                               },
                               [&] { return written; }));

        bool read = false;
        load = std::min(load, WorstFrameOf(
                                  [&] {
                                      QuickSaver::LoadCompressedSnapshotThreaded(
                                          packed, [&](const XmlDocument& document) { read = document != nullptr; });
                                  },
                                  [&] { return read; }));

        GameSettings::PresetPtr preset;
        saveRules =
            std::min(saveRules, WorstFrameOf(
                                    [&] {
                                        GameRulePreset::SaveRules("Bench", "", {}, [&](GameSettings::PresetPtr made) {
                                            preset = made ? made : preset;
                                        });
                                    },
                                    [&] { return preset != nullptr; }));

        const size_t kept = Files::List(SaveFolders::Levels(), QuickSaver::Extension).size();
        keep = std::min(
            keep,
            WorstFrameOf([&] { computer->SaveLocalCopy("Downloaded", "", xml, LevelTypes::Versus); },
                         [&] { return Files::List(SaveFolders::Levels(), QuickSaver::Extension).size() > kept; }));

        const size_t presets = GameSettings::GetInstance().RulePresetList().size();
        const std::string file = std::filesystem::path(preset->PathToFile).filename().string();
        loadRules = std::min(
            loadRules, WorstFrameOf([&] { GameRulePreset::LoadRules(file, false); },
                                    [&] { return GameSettings::GetInstance().RulePresetList().size() > presets; }));
        ++saved;
    }
    state.counters["frameMs"] = frame;
    state.counters["sendSnapshotMs"] = send;
    state.counters["saveLevelMs"] = save;
    state.counters["loadLevelMs"] = load;
    state.counters["keepDownloadedMs"] = keep;
    state.counters["saveRulesetMs"] = saveRules;
    state.counters["loadRulesetMs"] = loadRules;
    state.counters["captureMs"] = capture;
    state.counters["compressMs"] = compress;
    state.counters["snapshotKiB"] = static_cast<double>(plain.size()) / 1024;
    state.counters["packedKiB"] = static_cast<double>(packed.size()) / 1024;
    state.counters["pieces"] = Count(Placeable::AllPlaceables());
    benchmark::DoNotOptimize(saved);
}
BENCHMARK(SaveAndLoadWorstFrame)->Arg(500)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brambleton
