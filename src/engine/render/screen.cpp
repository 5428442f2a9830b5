#include "engine/render/screen.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/render/gl/gl_context.h"
#include "engine/system/log.h"

namespace brambleton {

std::string Resolution::ToString() const {
    return fmt::format("{} x {} @ {}Hz", width, height, refreshRate);
}

namespace Screen {
namespace {

constexpr IVec2 SmallestSize{640, 360};
constexpr int AssumedRefreshRate = 60;
constexpr int MaxTextureLimit = 2;

struct State {
    SDL_Window* window = nullptr;
    IVec2 requestedSize = DefaultSize;
    bool fullScreen = false;
    bool vSync = true;
    int textureLimit = 0;
    bool pointerConfined = false;
    bool pointerVisible = true;
} state;

int Display() {
    return std::max(0, SDL_GetWindowDisplayIndex(state.window));
}

Resolution FromMode(const SDL_DisplayMode& mode) {
    return {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : AssumedRefreshRate};
}

void EnterFullScreen(Uint32 kind) {
    if (SDL_SetWindowFullscreen(state.window, kind) != 0) Log::Warning("Full screen failed: {}", SDL_GetError());
}

/// Leaves the display's mode alone when it already has that size, which is quicker and spares other windows.
void EnterFullScreenAt(IVec2 size) {
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(Display(), &mode);
    if (size == IVec2(mode.w, mode.h)) return EnterFullScreen(SDL_WINDOW_FULLSCREEN_DESKTOP);
    mode.w = size.x;
    mode.h = size.y;
    SDL_SetWindowDisplayMode(state.window, &mode);
    EnterFullScreen(SDL_WINDOW_FULLSCREEN);
}

}  // namespace

void OpenWindow(const std::string& title, IVec2 size) {
    state.window = GlContext::OpenWindow(title, size);
    state.requestedSize = size;
    SDL_SetWindowMinimumSize(state.window, SmallestSize.x, SmallestSize.y);
    SetVSync(state.vSync);
}

void Close() {
    if (state.window) SDL_HideWindow(state.window);
    state = {};
}

bool IsHeadless() {
    return !state.window;
}

IVec2 Size() {
    IVec2 size = state.requestedSize;
    if (state.window) SDL_GL_GetDrawableSize(state.window, &size.x, &size.y);
    return glm::max(size, 1);
}

float Aspect() {
    const Vec2 size = Size();
    return size.x / size.y;
}

IVec2 WindowSize() {
    IVec2 size = state.requestedSize;
    if (state.window) SDL_GetWindowSize(state.window, &size.x, &size.y);
    return glm::max(size, 1);
}

Vec2 FromWindowPoint(Vec2 point) {
    const Vec2 window = WindowSize();
    return Vec2(point.x, window.y - point.y) * (Vec2(Size()) / window);
}

Vec2 ToWindowPoint(Vec2 point) {
    const Vec2 pixels = Size();
    return Vec2(point.x, pixels.y - point.y) * (Vec2(WindowSize()) / pixels);
}

void SetSize(IVec2 size) {
    state.requestedSize = size;
    if (!state.window) return;
    if (IsFullScreen()) return EnterFullScreenAt(size);
    const IVec2 windowSize = glm::round(Vec2(size) * Vec2(WindowSize()) / Vec2(Size()));
    SDL_RestoreWindow(state.window);
    SDL_SetWindowSize(state.window, windowSize.x, windowSize.y);
}

bool IsFullScreen() {
    return state.window ? (SDL_GetWindowFlags(state.window) & SDL_WINDOW_FULLSCREEN) != 0 : state.fullScreen;
}

void SetFullScreen(bool on) {
    if (state.window && on != IsFullScreen()) EnterFullScreen(on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    state.fullScreen = on;
}

Resolution DisplayResolution() {
    SDL_DisplayMode mode{.w = 1920, .h = 1080};
    if (state.window) SDL_GetCurrentDisplayMode(Display(), &mode);
    return FromMode(mode);
}

std::vector<Resolution> Resolutions() {
    if (!state.window) return {{1280, 720, AssumedRefreshRate}, {1600, 900, AssumedRefreshRate}, DisplayResolution()};
    std::vector<Resolution> resolutions;
    for (int index = SDL_GetNumDisplayModes(Display()) - 1; index >= 0; --index) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(Display(), index, &mode) != 0) continue;
        const bool isNew = std::ranges::count(resolutions, FromMode(mode)) == 0;
        if (isNew && mode.w >= SmallestSize.x && mode.h >= SmallestSize.y) resolutions.push_back(FromMode(mode));
    }
    if (resolutions.empty()) resolutions.push_back(DisplayResolution());
    return resolutions;
}

bool VSync() {
    return state.vSync;
}

void SetVSync(bool on) {
    state.vSync = on;
    if (state.window) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

int TextureLimit() {
    return state.textureLimit;
}
void SetTextureLimit(int limit) {
    state.textureLimit = std::clamp(limit, 0, MaxTextureLimit);
}

bool IsPointerConfined() {
    return state.pointerConfined;
}

void SetPointerConfined(bool confined) {
    state.pointerConfined = confined;
    if (state.window) SDL_SetWindowMouseGrab(state.window, confined ? SDL_TRUE : SDL_FALSE);
}

bool IsPointerVisible() {
    return state.pointerVisible;
}

void SetPointerVisible(bool visible) {
    state.pointerVisible = visible;
    if (state.window) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace Screen
}  // namespace brambleton
