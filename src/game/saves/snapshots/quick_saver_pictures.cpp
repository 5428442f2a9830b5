/*
 * Takes pictures of the running level and of the challenge scoreboard, then encodes and stores
 * them. The public methods choose a picture size and the half-height of scene to show;
 * GetScreenshotTexture sets the grid and hands both to ScreenshotCamera, which renders through a
 * short-lived orthographic camera. Pictures of the level are framed from its thumbnail bounds.
 * File extension, mime type and encoder all come from PreferredFormat, which reads the game
 * settings on each call.
 */
#include <fmt/chrono.h>

#include "engine/render/camera.h"
#include "engine/render/images/picture.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/scene.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "engine/system/scope_exit.h"
#include "game/core/events/save_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/saves/ramfs/ram_fs.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/stage/grid/graphpaper.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

constexpr int ThumbnailQuality = 50;
constexpr float CameraDistance = 250;

// The heights, in pixels, of a picture whose width is given.
constexpr int TallestPicture = 2000;
constexpr int FlatBelow = 500;
constexpr int FlatPictureHeight = 300;

constexpr Vec3 ScoreboardPosition{1000.1f, 998.35f, 0};
constexpr float ScoreboardHalfHeight = 4.2f;
constexpr IVec2 ScoreboardPictureSize{1000, 456};

struct ImageFormat {
    const char* extension;
    const char* mimeType;
    Bytes (*encode)(const Picture&);
};

ImageFormat PreferredFormat() {
    switch (GameSettings::GetInstance().LevelThumbnailFormat) {
        case ThumbnailFormat::PNG:
            return {".png", "image/png", [](const Picture& picture) { return picture.EncodePng(); }};
        case ThumbnailFormat::JPG:
            return {".jpg", "image/jpeg", [](const Picture& picture) { return picture.EncodeJpeg(ThumbnailQuality); }};
    }
    Log::Error("Unknown image format");
    // The encoder of an unknown format yields no bytes, which SaveLocalThumbnail takes as a failed
    // encoding.
    return {".image", "application/octet-stream", [](const Picture&) { return Bytes(); }};
}

/// A flat camera for one picture. While it exists, cursors and hints keep out of sight.
class ScreenshotCamera {
public:
    ScreenshotCamera(Vec3 position, float halfHeight, LayerMask layers, Color background) {
        // Sent first so that the scene is ready before anything is captured; the destructor sends
        // the matching false after destroying the camera.
        GameEventManager::SendEvent(PrepareBlankLevelForScreenShot{true});
        camera = Object::Create("Screenshot Camera")->Add<Camera>();
        camera->SetEnabled(false);
        camera->GetObject().Teleport(position);
        camera->orthographic = true;
        camera->halfHeight = halfHeight;
        camera->layers = layers;
        camera->background = background;
    }

    ~ScreenshotCamera() {
        camera->GetObject().DestroyNow();
        GameEventManager::SendEvent(PrepareBlankLevelForScreenShot{false});
    }

    Camera* operator->() const { return camera; }
    // Neither side may reach zero, so {0, 300} is captured as {1, 300}.
    Picture Take(IVec2 size) const { return Renderer::Capture(*camera, glm::max(size, 1)); }

private:
    Ref<Camera> camera;
};

}  // namespace

std::string QuickSaver::PreferredThumbnailFormatExtension() {
    return PreferredFormat().extension;
}

std::string QuickSaver::PreferredThumbnailFormatMimeType() {
    return PreferredFormat().mimeType;
}

Bytes QuickSaver::EncodeTextureToPreferredFormat(const Picture& picture) {
    return PreferredFormat().encode(picture);
}

std::string QuickSaver::GetThumbnailFilenameForLocalSave(std::string_view saveName) {
    return SaveFolders::LocalThumbnails() + "/l_" + SanitizePath(saveName, "_") + PreferredThumbnailFormatExtension();
}

std::string QuickSaver::GetThumbnailFilenameForCode(std::string_view formattedCode) {
    return SaveFolders::RemoteThumbnails() + "/c_" + std::string(formattedCode) + PreferredThumbnailFormatExtension();
}

Bounds QuickSaver::GetScreenshotCameraThumbnailBounds() {
    // Without a round control, a level or bounds set on it, the answer is a 10 by 10 area around
    // the origin, so later divisions by its width don't meet zero.
    const IRoundControl* control = IRoundControl::Current();
    const Level* level = control ? control->Layout().Get() : nullptr;
    return level && level->ThumbnailBounds ? level->GetThumbnailBounds() : Bounds{{}, {10, 10, 0}};
}

LayerMask QuickSaver::GetScreenshotCullingMask(bool withPlayers) {
    const LayerMask overlays = LayerMask::Named({"UI", "Splash Screens"});
    return ~(withPlayers ? overlays : overlays | LayerMask::Named({"Player", "Particles"}));
}

Picture QuickSaver::GetScreenshotTexture(const Bounds& area, int width, int height, float halfHeight, bool showGrid,
                                         bool withPlayers) {
    const Ref<Graphpaper> grid = Scene::Find<Graphpaper>();
    // The present alpha is captured here, before the next statement changes it, and is put back
    // when the function is left, even by an exception.
    const ScopeExit restoreGrid([grid, alpha = grid ? grid->Alpha() : 0] {
        if (grid) grid->ApplyAlpha(alpha);
    });
    if (grid) grid->ApplyAlpha(showGrid ? grid->MaxAlpha() : 0);

    const Vec3 position = area.center - Vec3(0, 0, CameraDistance);
    return ScreenshotCamera(position, halfHeight, GetScreenshotCullingMask(withPlayers), Color::White)
        .Take({width, height});
}

Picture QuickSaver::GetCurrentSceneScreenshot(int width, int height, bool showGrid) {
    const Bounds area = GetScreenshotCameraThumbnailBounds();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Fits the longer side of the area. An area of 40 by 20 in a 400 by 300 picture has aspect
    // 1.33, so 30 units of height are shown, which makes the 40 units of width fit exactly.
    const float shownHeight = area.size.y >= area.size.x ? area.size.y : area.size.x / aspect;
    return GetScreenshotTexture(area, width, height, shownHeight / 2, showGrid, false);
}

Picture QuickSaver::GetCurrentSceneScreenshotWidthPriority(int width, bool showGrid) {
    const Bounds area = GetScreenshotCameraThumbnailBounds();
    // For width 1000, an area of 40 by 20 gives height 500 and is drawn at that size. One of 40 by
    // 10 gives 250 and becomes a picture 300 pixels high, and 10 by 30 gives 3000 and is held to
    // 2000.
    const float height = std::trunc(area.size.y * static_cast<float>(width) / area.size.x);
    if (height > TallestPicture) return GetCurrentSceneScreenshot(width, TallestPicture, false);
    // Written as a negation so that NaN, from an area of size zero, also ends up here.
    if (!(height >= FlatBelow)) return GetCurrentSceneScreenshot(width, FlatPictureHeight, false);
    return GetScreenshotTexture(area, width, static_cast<int>(height), area.size.y / 2, showGrid, false);
}

Picture QuickSaver::GetCurrentSceneScreenshotHighRes(float pixelsPerUnit, bool showGrid, bool withPlayers, int maxWidth,
                                                     int maxHeight) {
    const Bounds area = GetScreenshotCameraThumbnailBounds();
    const Vec2 limits(maxWidth, maxHeight);
    Vec2 exactSize = glm::ceil(Vec2(area.size) * pixelsPerUnit);
    // A limit below 1 means none. Both axes shrink together to keep the shape, and pixelsPerUnit
    // follows: 40 by 20 units at 100 make 4000 by 2000, and a maxWidth of 1000 turns that into
    // 1000 by 500 at 25.
    for (int axis = 0; axis < 2; ++axis) {
        if (limits[axis] < 1 || exactSize[axis] <= limits[axis]) continue;
        const float shrink = limits[axis] / exactSize[axis];
        exactSize = glm::ceil(exactSize * shrink);
        pixelsPerUnit *= shrink;
    }
    // Sides are rounded up to even numbers, 501 to 502, and the half-height is taken from the
    // rounded side, so the scale stays at pixelsPerUnit.
    const IVec2 half = (IVec2(exactSize) + 1) / 2;
    const float halfHeight = static_cast<float>(half.y) / pixelsPerUnit;
    return GetScreenshotTexture(area, 2 * half.x, 2 * half.y, halfHeight, showGrid, withPlayers);
}

Picture QuickSaver::GetCurrentSceneThumbnailTexture() {
    const GameSettings& settings = GameSettings::GetInstance();
    return GetCurrentSceneScreenshot(settings.LevelThumbnailWidth, settings.LevelThumbnailHeight, false);
}

Bytes QuickSaver::GetCurrentSceneThumbnailBytes() {
    return EncodeTextureToPreferredFormat(GetCurrentSceneThumbnailTexture());
}

void QuickSaver::SaveLocalThumbnail(std::string_view saveName) {
    Bytes bytes = GetCurrentSceneThumbnailBytes();
    if (bytes.empty()) return Log::Error("Could not save level thumbnail - image encoding failed!");

    const std::string path = GetThumbnailFilenameForLocalSave(saveName);
    if (!RamFS::PlatformUsesRamFS()) {
        // The picture is rendered and encoded by now, so the job does nothing but write. It copies
        // bytes and path because it may run after this function returns.
        return WorkerThreadManager::Instance().AddFileOpJob([bytes, path] { SaveBytesToFile(bytes, path); });
    }
    RamFS::AddAddFileOperation(path, std::move(bytes), [path](RamFS::FSOperationReturnCode code) {
        if (code != RamFS::FSOperationReturnCode::OK) Log::Error("Could not save level thumbnail to {}", path);
    });
}

Picture QuickSaver::GetScreenshotChallengeScoreboardTexture(int width, int height) {
    // Needs a current round control with a UI camera, whose layers, rotation and clip planes are
    // copied so that the scoreboard is drawn as that camera sees it.
    const Camera& overlay = *IRoundControl::Current()->StageUICamera();
    const ScreenshotCamera camera(ScoreboardPosition, ScoreboardHalfHeight, overlay.layers, Color{0, 0, 1, 1});
    camera->GetObject().SetRotation(overlay.GetObject().Rotation());
    camera->nearClip = overlay.nearClip;
    camera->farClip = overlay.farClip;
    return camera.Take({width, height});
}

Picture QuickSaver::GetMergeLevelAndScoreboard() {
    const Picture scoreboard =
        GetScreenshotChallengeScoreboardTexture(ScoreboardPictureSize.x, ScoreboardPictureSize.y);
    // The scoreboard comes first because its width sets the level's. A level 500 pixels high and
    // the 456 of the scoreboard give a picture 956 high.
    const Picture level = GetCurrentSceneScreenshotWidthPriority(scoreboard.Width(), false);
    Picture merged({scoreboard.Width(), level.Height() + scoreboard.Height()});
    merged.Paste(level, {0, 0});
    merged.Paste(scoreboard, {0, level.Height()});
    return merged;
}

}  // namespace brambleton
