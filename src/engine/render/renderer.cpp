#include "engine/render/renderer.h"

#include <SDL_video.h>

#include "engine/render/art/art_cache.h"
#include "engine/render/camera.h"
#include "engine/render/debug/debug_lines.h"
#include "engine/render/debug/overlay_panel.h"
#include "engine/render/drawable.h"
#include "engine/render/gl/camera_pass.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/triangle_stream.h"
#include "engine/render/images/image_library.h"
#include "engine/render/screen.h"
#include "engine/scene/frame/frame.h"

namespace brambleton::Renderer {
namespace {

Statistics lastStatistics;
std::vector<std::function<void()>> afterFirstPresent;

void DrawCameras(std::span<const Camera* const> cameras, const RenderTarget& target, ArtCache::Pace pace) {
    static CameraPass pass;
    TriangleStream& stream = TriangleStream::Instance();
    stream.statistics = {};
    ArtCache::Instance().BeginFrame(pace, target.Size());

    target.Clear(Color::Black);
    for (const Camera* camera : cameras) pass.Run(*camera, target);

    lastStatistics = stream.statistics;
    lastStatistics.artBytes = ArtCache::Instance().TextureBytes();
}

void DrawScreen(const RenderTarget& target, ArtCache::Pace pace) {
    const std::vector<Camera*> cameras = Camera::AllEnabled();
    DrawCameras(cameras, target, pace);
    OverlayPanel::DrawAll(target.Size());
}

bool everyKindWanted = false;

void DrawWindow() {
    const RenderTarget window(Screen::Size(), RenderTarget::Kind::Window);
    DrawScreen(window, ArtCache::Pace::Smooth);
    SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
    if (static bool presented = false; !std::exchange(presented, true)) {
        for (auto& work : std::exchange(afterFirstPresent, {})) work();
    }
    // After a present, as readying them on a software driver takes longer than drawing a frame. The next frame clears
    // what the specks leave behind.
    if (static bool ready = false; everyKindWanted && !std::exchange(ready, true)) {
        window.Bind();
        TriangleStream::Instance().WarmUp(TriangleStream::Kinds::Others);
    }
}

void DrawFrame() {
    Drawable::ReportNewlyVisible();
    if (Screen::IsHeadless()) {
        ArtCache::Instance().PassFrameUndrawn();
    } else {
        DrawWindow();
    }
    DebugLines::DropExpired();
}

FRAME_TASK(Draw, DrawFrame);

}  // namespace

void ReadyShadersAside() {
    TriangleStream::Instance();  // Its programs are read here, where the assets are.
    GlContext::RunAside([size = Screen::Size()] {
        RenderTarget(size, RenderTarget::Kind::Window).Bind();
        TriangleStream::Instance().WarmUp(TriangleStream::Kinds::Plain);
    });
    ImageLibrary::Open();  // The first frame's art needs it, and the driver takes longer than opening it.
}

void ReadyEveryKind() {
    everyKindWanted = true;
}

void SetCovered(bool covered) {
    ArtCache::Instance().SetCovered(covered);
    // The scenes that a cover hides as a level opens send the largest batches of all, the treehouse's over twice the
    // corners of the Farm's, and the lists would keep their room for the level.
    if (!covered) TriangleStream::LetGoOfRoom();
}

void AfterFirstPresent(std::function<void()> work) {
    afterFirstPresent.push_back(std::move(work));
}

Picture CaptureScreen() {
    const RenderTarget target(Screen::Size(), RenderTarget::Kind::Offscreen);
    DrawScreen(target, ArtCache::Pace::Exact);
    return target.Read();
}

Picture Capture(const Camera& camera, IVec2 size) {
    const RenderTarget target(size, RenderTarget::Kind::Offscreen);
    DrawCameras(std::array{&camera}, target, ArtCache::Pace::Exact);
    return target.Read();
}

Statistics LastStatistics() {
    return lastStatistics;
}

}  // namespace brambleton::Renderer
