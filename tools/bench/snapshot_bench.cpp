/*
 * Times turning a level of 500 pieces into compressed bytes, and turning such bytes back into a
 * level. Both benchmarks build the level with the same function, which returns the saver that
 * captures it. The second makes its bytes once and restores them into a newly loaded empty scene
 * each time.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {
namespace {

constexpr int PieceCount = 500;
constexpr int Kinds = 10;

Ref<QuickSaver> StartEmptyLevel() {
    Log::SetPrintLevel(Log::Level::Warning);
    Scene::LoadNow("Empty");
    return Object::Create("Saver")->Add<QuickSaver>();
}

/// A level at the limit of fullness, in which every fifth piece is glued to its neighbour.
Ref<QuickSaver> BuildFullLevel() {
    const Ref<QuickSaver> saver = StartEmptyLevel();
    Ref<Placeable> previous;
    for (int i = 0; i < PieceCount; ++i) {
        const Placeable& original = *PlaceableMetadataList::Instance()->GetPlaceableByIndex(i % Kinds);
        // Piece 27 stands at (8, 4), turned by 270 degrees.
        const Ref<Placeable> piece =
            Instantiate(original, {.position = Vec3(i % 25 * 4, i / 25 * 4, 0), .rotation = FromAngle(i % 4 * 90.0f)});
        piece->GenerateIDOnPick(i, 1);
        piece->Place(1);
        // The first link is made at piece 1, so `previous` is already set; 500 pieces give 100
        // glued pairs.
        if (i % 5 == 1) QuickSaver::LinkPlaceables(previous, piece);
        previous = piece;
    }
    return saver;
}

void CaptureAndCompressAFullLevel(benchmark::State& state) {
    const Ref<QuickSaver> saver = BuildFullLevel();
    for (auto _ : state) benchmark::DoNotOptimize(GetCompressedBytesFromXmlDoc(*saver->GetCurrentXmlSnapshot(false)));
    Scene::Shutdown();
}
BENCHMARK(CaptureAndCompressAFullLevel)->Unit(benchmark::kMillisecond);

void RestoreAFullLevel(benchmark::State& state) {
    const Bytes file = GetCompressedBytesFromXmlDoc(*BuildFullLevel()->GetCurrentXmlSnapshot(false));
    for (auto _ : state) {
        // Loading the empty scene is needed before each restore but is no part of its cost.
        state.PauseTiming();
        const Ref<QuickSaver> saver = StartEmptyLevel();
        state.ResumeTiming();
        saver->LoadSnapshotFromXmlDocument(*QuickSaver::TryLoadSnapshotXMLFromBytes(file));
    }
    // The pieces of the last restore, to hold against the 500 that were saved.
    state.counters["pieces"] = Count(Placeable::AllPlaceables());
    Scene::Shutdown();
}
BENCHMARK(RestoreAFullLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brambleton
