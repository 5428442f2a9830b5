/*
 * Times whole frames, from the scene's update until the GPU has finished, in a window that needs
 * no display. A studio opens the data folder, window and camera, is filled with sprites and takes
 * everything down in its destructor. Two benchmarks time a scene that has already been drawn once;
 * the third adds art after that first frame and keeps the slowest frame, since an average would
 * hide a single long one.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/frame.h"
#include "engine/scene/scene.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/math/random.h"

namespace brambleton {
namespace {

constexpr Vec2 ViewSize{48, 27};

/// A window on no display, so that frames take the same path as in play.
class Studio {
public:
    Studio() {
        // The window keeps its place in the preferences when it closes.
        DataFolder::Open(dataFolder);
        // This has to come before the window opens, as SDL reads the variable when it starts its
        // video; the 1 replaces a value that is already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Screen::OpenWindow("Benchmark");
        const Ref<Camera> camera = Object::Create("Camera")->Add<Camera>();
        camera->GetObject().SetPosition(Vec3(0, 0, -250));
        // Half the view's height seen from 250 away: atan(13.5 / 250) is about 3.09 degrees, so
        // the full angle is about 6.18 and the plane at z = 0 shows 27 units of height.
        camera->fieldOfView = 2 * std::atan(ViewSize.y / 2 / 250) * RadiansToDegrees;
    }
    ~Studio() {
        // The folder goes last because closing the window still writes to it. A failed removal is
        // ignored, as a destructor must not throw.
        Scene::Shutdown();
        Screen::Close();
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }

    void AddPieces(int count, int kinds) {
        std::vector<Image> images;
        for (int kind = 0; kind < kinds; ++kind) {
            images.push_back(Image::FromSvg("piece", R"(<svg viewBox="0 0 100 100"><rect x="3" y="3" width="94"
                height="94" rx="16" fill="#c98a4b" stroke="#3b2a43" stroke-width="6"/></svg>)"));
        }
        for (int index = 0; index < count; ++index) {
            // Neighbours in the drawing order take different images: with 50 kinds, piece 50 is
            // the next to use image 0. `kinds` must be at least 1, or the remainder divides by
            // zero.
            Add(images[index % kinds], ViewSize * Vec2{random.Value() - 0.5f, random.Value() - 0.5f}, index);
        }
    }

    void AddHills(int layers) {
        for (int layer = 0; layer < layers; ++layer) {
            const Image hills = Image::FromSvg("hills", R"(<svg viewBox="0 0 6000 3000"><path fill="#6fbf5a"
                d="M0 1500q700-900 1500 0t1500 0t1500 0t1500 0V3000H0z"/></svg>)");
            // Three layers get the orders -3, -2 and -1, below the pieces, whose orders start at
            // 0.
            Add(hills, {layer * 2, -layer * 3}, layer - layers);
        }
    }

    /// Returns the milliseconds until the pixels are there.
    static double DrawFrame() {
        const auto start = std::chrono::steady_clock::now();
        Frame::Run(Time::StepLength);
        // Without this the clock would stop once the commands were handed over, not when the GPU
        // had carried them out.
        glFinish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    static void Measure(benchmark::State& state) {
        Renderer::CaptureScreen();
        DrawFrame();
        for (auto _ : state) DrawFrame();
        state.counters["drawCalls"] = Renderer::LastStatistics().drawCalls;
        // The shift drops the fraction, so 3.9 MiB is shown as 3.
        state.counters["artMiB"] = Renderer::LastStatistics().artBytes >> 20;
    }

private:
    static void Add(const Image& image, Vec2 position, int order) {
        const Ref<Sprite> sprite = Object::Create("Sprite")->Add<Sprite>();
        sprite->GetObject().SetPosition(position);
        sprite->image = image;
        sprite->order = order;
    }

    RandomSource random;
    // The process id keeps two runs at the same time out of each other's folder.
    const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / ("brambleton-bench-" + std::to_string(getpid()));
};

void DrawThousandSprites(benchmark::State& state) {
    Studio studio;
    studio.AddPieces(1000, 50);
    Studio::Measure(state);
}

void DrawLevelWithBackdrops(benchmark::State& state) {
    Studio studio;
    studio.AddHills(3);
    studio.AddPieces(1000, 50);
    Studio::Measure(state);
}

void DrawNewArt(benchmark::State& state) {
    Studio studio;
    studio.AddPieces(1, 1);
    Studio::DrawFrame();
    studio.AddHills(3);
    studio.AddPieces(20, 20);
    double worst = 0;
    for (auto _ : state) worst = std::max(worst, Studio::DrawFrame());
    state.counters["worstMs"] = worst;
}

BENCHMARK(DrawThousandSprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrawLevelWithBackdrops)->Unit(benchmark::kMillisecond)->UseRealTime();
// The fixed count takes the worst frame from the same number of frames in every run.
BENCHMARK(DrawNewArt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

}  // namespace
}  // namespace brambleton
