/*
 * Holds the window, its size and place, full screen and a few display settings, all in one shared
 * state. Without a window the same functions answer from that state, so headless runs work too.
 * `OpenWindow` restores what `Preferences` kept, `Handle` follows window events and the full
 * screen shortcut, and `Close` stores the last windowed place and resets the state. Sizes come in
 * two kinds: pixels to draw, from `Size`, and the window system's own units, from `WindowSize`.
 */
#include "engine/render/screen.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/render/gl/gl_context.h"
#include "engine/render/window_place.h"
#include "engine/system/files/preferences.h"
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

// Where the window was last seen in a window, kept for the next run.
constexpr std::string_view KeptX = "Window.X";
constexpr std::string_view KeptY = "Window.Y";
constexpr std::string_view KeptWidth = "Window.Width";
constexpr std::string_view KeptHeight = "Window.Height";
constexpr std::string_view KeptFullScreen = "Window.FullScreen";
// A full screen of another size than the display's own, as the player chose it; none at the display's size.
constexpr std::string_view KeptFullWidth = "Window.FullScreenWidth";
constexpr std::string_view KeptFullHeight = "Window.FullScreenHeight";
// The detail of art, which the player chooses, kept for the next run too.
constexpr std::string_view KeptTextureLimit = "Screen.TextureLimit";

// A null window means headless. `Close` puts every field back to its default here.
struct State {
    SDL_Window* window = nullptr;
    IVec2 requestedSize = DefaultSize;
    std::optional<WindowArea> windowed;  ///< The last place of the window while it was neither full nor maximised.
    std::optional<WindowArea> asked;     ///< Where it was opened, until the window system has framed it.
    // Answers for full screen while there is no window; with one, `IsFullScreen` asks SDL.
    bool fullScreen = false;
    bool vSync = true;
    int textureLimit = 0;
} state;

int Display() {
    // SDL gives a negative index on failure, which falls back to the first display.
    return std::max(0, SDL_GetWindowDisplayIndex(state.window));
}

Resolution FromMode(const SDL_DisplayMode& mode) {
    // SDL reports a rate of 0 when it does not know it.
    return {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : AssumedRefreshRate};
}

void EnterFullScreen(Uint32 kind) {
    if (SDL_SetWindowFullscreen(state.window, kind) != 0) Log::Warning("Full screen failed: {}", SDL_GetError());
}

/// Leaves the display's mode alone when it already has that size, which is quicker and spares other windows.
void EnterFullScreenAt(IVec2 size) {
    SDL_DisplayMode mode{};
    // The desktop's mode and not the current one, which a full screen of another size may have
    // changed. Its refresh rate and pixel format carry over into the mode requested below.
    SDL_GetDesktopDisplayMode(Display(), &mode);
    if (size == IVec2(mode.w, mode.h)) {
        Preferences::Remove(KeptFullWidth);
        Preferences::Remove(KeptFullHeight);
        return EnterFullScreen(SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    Preferences::SetInt(KeptFullWidth, size.x);
    Preferences::SetInt(KeptFullHeight, size.y);
    mode.w = size.x;
    mode.h = size.y;
    // Must come before entering, since this kind of full screen takes the mode set on the window.
    SDL_SetWindowDisplayMode(state.window, &mode);
    EnterFullScreen(SDL_WINDOW_FULLSCREEN);
}

std::optional<IVec2> KeptFullScreenSize() {
    if (!Preferences::Has(KeptFullWidth) || !Preferences::Has(KeptFullHeight)) return std::nullopt;
    return IVec2(Preferences::GetInt(KeptFullWidth), Preferences::GetInt(KeptFullHeight));
}

std::vector<WindowArea> UsableAreas() {
    std::vector<WindowArea> areas;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect area;
        // A display that cannot be queried is left out, so an index into the result need not be
        // the display's index.
        if (SDL_GetDisplayUsableBounds(display, &area) == 0) areas.push_back({{area.x, area.y}, {area.w, area.h}});
    }
    return areas;
}

std::optional<WindowArea> KeptPlace() {
    if (!Preferences::Has(KeptWidth) || !Preferences::Has(KeptHeight)) return std::nullopt;
    return WindowArea{{Preferences::GetInt(KeptX), Preferences::GetInt(KeptY)},
                      {Preferences::GetInt(KeptWidth), Preferences::GetInt(KeptHeight)}};
}

void KeepPlace() {
    if (!state.windowed) return;
    Preferences::SetInt(KeptX, state.windowed->position.x);
    Preferences::SetInt(KeptY, state.windowed->position.y);
    Preferences::SetInt(KeptWidth, state.windowed->size.x);
    Preferences::SetInt(KeptHeight, state.windowed->size.y);
}

void NotePlace() {
    const Uint32 flags = SDL_GetWindowFlags(state.window);
    // The bounds of a full, maximised or minimised window are not those to return to, so the last
    // windowed place stays.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    WindowArea place;
    SDL_GetWindowPosition(state.window, &place.position.x, &place.position.y);
    SDL_GetWindowSize(state.window, &place.size.x, &place.size.y);
    state.windowed = place;
}

/// The window system puts its frame around the window only once it is shown, which it tells with the window's first
/// events, and a frame that leaves the screen takes the title bar with it. Some window systems also stand the frame,
/// not the window, where a new window was asked to go: it would open a title bar lower on every run.
void KeepFrameOnScreen() {
    // While the frame's borders are unknown or all zero, `asked` stays set and the next window
    // event tries again. Once they are known, `asked` is emptied, so the correction happens once
    // per opening.
    WindowFrame frame;
    if (!state.asked ||
        SDL_GetWindowBordersSize(state.window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0 ||
        frame == WindowFrame{}) {
        return;
    }
    const WindowArea asked = *std::exchange(state.asked, std::nullopt);
    NotePlace();
    // Starts from the place that was asked for, not from where the window ended up, so that a
    // shift by the frame does not add up from run to run.
    const WindowArea place = PlaceWindow(state.requestedSize, asked, UsableAreas(), frame);
    if (state.windowed && place == *state.windowed) return;
    // Noted before the return for full screen, so that leaving it later puts the window at the
    // corrected place.
    state.windowed = place;
    if (IsFullScreen()) return;
    SDL_SetWindowSize(state.window, place.size.x, place.size.y);
    SDL_SetWindowPosition(state.window, place.position.x, place.position.y);
}

bool IsFullScreenShortcut(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    return code == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace

void OpenWindow(const std::string& title, IVec2 size) {
    // The display has to be started before the usable areas can be queried.
    GlContext::StartDisplay();
    const std::vector<WindowArea> usable = UsableAreas();
    const WindowArea place = PlaceWindow(size, KeptPlace(), usable);
    state.window = GlContext::OpenWindow(title, place);
    state.requestedSize = size;
    state.windowed = state.asked = place;
    SDL_SetWindowMinimumSize(state.window, SmallestSize.x, SmallestSize.y);
    SetVSync(state.vSync);
    if (Preferences::GetInt(KeptFullScreen) != 0) {
        // Read first, because `SetFullScreen` removes the kept size; `EnterFullScreenAt` then
        // writes it again if it differs from the display's.
        const std::optional<IVec2> chosen = KeptFullScreenSize();
        SetFullScreen(true);
        if (chosen) EnterFullScreenAt(*chosen);
    }
    // A kept value outside the range is pulled into it: 5 becomes 2.
    state.textureLimit = std::clamp(Preferences::GetInt(KeptTextureLimit), 0, MaxTextureLimit);
}

void Close() {
    if (state.window) {
        // Has to precede the reset below, which forgets the place.
        KeepPlace();
        SDL_HideWindow(state.window);
    }
    state = {};
}

// True means that the event is used up, which holds for the shortcut alone, both press and
// release. Window events are reported as unhandled, so the caller can still act on them.
bool Handle(const SDL_Event& event) {
    if (!state.window) return false;
    if (event.type == SDL_WINDOWEVENT) {
        KeepFrameOnScreen();
        const Uint8 change = event.window.event;
        if (change == SDL_WINDOWEVENT_MOVED || change == SDL_WINDOWEVENT_SIZE_CHANGED) NotePlace();
        return false;
    }
    if ((event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) || !IsFullScreenShortcut(event.key)) return false;
    // Ignoring repeats makes a held key switch once.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) SetFullScreen(!IsFullScreen());
    return true;
}

bool IsHeadless() {
    return !state.window;
}

// In pixels to draw, which on a dense display can be more than the window's units. At least 1 each
// way, so that the divisions by it here cannot hit zero.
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

WindowArea WindowPlace() {
    WindowArea place{{0, 0}, WindowSize()};
    if (state.window) SDL_GetWindowPosition(state.window, &place.position.x, &place.position.y);
    return place;
}

// Window points count y from the top, screen points from the bottom. In a window of 800 x 600 with
// 1600 x 1200 pixels, (100, 50) becomes (100, 550) and then (200, 1100). `ToWindowPoint` undoes
// this.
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
    // `size` is in pixels and SDL wants window units: at two pixels a unit, 1280 x 720 asks for a
    // window of 640 x 360.
    const IVec2 windowSize = glm::round(Vec2(size) * Vec2(WindowSize()) / Vec2(Size()));
    // A maximised window has to be restored before it can take a new size.
    SDL_RestoreWindow(state.window);
    SDL_SetWindowSize(state.window, windowSize.x, windowSize.y);
}

bool IsFullScreen() {
    return state.window ? (SDL_GetWindowFlags(state.window) & SDL_WINDOW_FULLSCREEN) != 0 : state.fullScreen;
}

void SetFullScreen(bool on) {
    if (state.window && on != IsFullScreen()) {
        // Has to come before the switch, as `NotePlace` ignores a full-screen window.
        if (on) NotePlace();
        EnterFullScreen(on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // This switch uses the display's own size, for which no kept size stands.
        Preferences::Remove(KeptFullWidth);
        Preferences::Remove(KeptFullHeight);
        // Back in a window, it goes where it was: not every window system puts it there, nor tells where it is.
        if (!on && state.windowed) {
            SDL_SetWindowSize(state.window, state.windowed->size.x, state.windowed->size.y);
            SDL_SetWindowPosition(state.window, state.windowed->position.x, state.windowed->position.y);
        }
        Preferences::SetInt(KeptFullScreen, on ? 1 : 0);
    }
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
    // SDL lists the largest modes first, so going backwards puts the smallest first. Modes that
    // differ just in pixel format become equal through `FromMode` and are listed once.
    for (int index = SDL_GetNumDisplayModes(Display()) - 1; index >= 0; --index) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(Display(), index, &mode) != 0) continue;
        const bool isNew = std::ranges::count(resolutions, FromMode(mode)) == 0;
        if (isNew && mode.w >= SmallestSize.x && mode.h >= SmallestSize.y) resolutions.push_back(FromMode(mode));
    }
    // Keeps the list from being empty, so a caller has at least the current mode to offer.
    if (resolutions.empty()) resolutions.push_back(DisplayResolution());
    return resolutions;
}

bool VSync() {
    return state.vSync;
}

// Without a window the wish is just remembered, and `OpenWindow` applies it. The swap interval
// belongs to the current GL context, hence the call to `Require` first.
void SetVSync(bool on) {
    state.vSync = on;
    if (!state.window) return;
    GlContext::Require();
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

int TextureLimit() {
    return state.textureLimit;
}
void SetTextureLimit(int limit) {
    state.textureLimit = std::clamp(limit, 0, MaxTextureLimit);
    // A headless run changes its own limit but leaves the player's kept choice alone.
    if (state.window) Preferences::SetInt(KeptTextureLimit, state.textureLimit);
}

void SetPointerConfined(bool confined) {
    if (state.window) SDL_SetWindowMouseGrab(state.window, confined ? SDL_TRUE : SDL_FALSE);
}

void SetPointerVisible(bool visible) {
    if (state.window) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace Screen
}  // namespace brambleton
