/*
 * Drives a headless engine by queueing SDL events and then running frames in which the game reads
 * them. Small helpers turn screen points into the coordinates that SDL's mouse and finger events
 * use. The fixture remembers held keys, the mouse position and the fingers that are down, because
 * later events are built from them. Two waits run frames until a condition holds, one by the
 * engine's clock and one by the real clock.
 */
#include "support/engine_test.h"

#include <SDL.h>

#include <thread>

#include "engine/input/internal/key_mapping.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/system/os/build_info.h"
#include "engine/system/os/links.h"

namespace brambleton {
namespace {

using namespace std::chrono_literals;

constexpr auto StartDate = std::chrono::sys_days(2024y / 5 / 15) + 12h;

void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushFinger(SDL_EventType type, int finger, Vec2 point) {
    const Vec2 share = point / Vec2(Screen::Size());
    // SDL wants fingers as shares of the window, with y from the top. On a 1280x720 screen the
    // point (320, 180) becomes x 0.25 and y 1 - 0.25 = 0.75.
    Push({.tfinger = {.type = type, .touchId = 1, .fingerId = finger, .x = share.x, .y = 1 - share.y}});
}

IVec2 ToWindow(Vec2 point) {
    return glm::round(Screen::ToWindowPoint(point));
}

Uint8 ToSdlMouseButton(KeyCode key) {
    // Searches upward through SDL's buttons; a key that matches none of the earlier ones ends as
    // SDL_BUTTON_X2, so callers check `IsMouseButton` first.
    Uint8 button = SDL_BUTTON_LEFT;
    while (button < SDL_BUTTON_X2 && MouseButtonKey(button) != key) ++button;
    return button;
}

}  // namespace

EngineTest::EngineTest(uint64_t seed)
    : engine({.headless = true, .dataFolder = dataFolder.Path(), .seed = seed, .startDate = StartDate}) {
    Links::SetBrowser([this](const std::string& address) {
        openedLinks.push_back(address);
        return true;
    });
}

EngineTest::~EngineTest() = default;

bool EngineTest::WaitUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before the deadline, so one that holds already returns true without
    // running a frame.
    for (const double deadline = Time::ExactReal() + seconds; !condition(); RunFrames()) {
        if (Time::ExactReal() >= deadline) return false;
    }
    return true;
}

bool EngineTest::WaitForBackground(const std::function<bool()>& condition, double realSeconds) {
    using Clock = std::chrono::steady_clock;
    for (const auto deadline = Clock::now() + realSeconds * 1s; !condition(); RunFrames()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

Picture EngineTest::Screenshot(std::string_view name) {
    Picture picture = Renderer::CaptureScreen();
    picture.SavePng(BuildInfo::BuildFolder() / "screenshots" / (std::string(name) + ".png"));
    return picture;
}

void EngineTest::ScreenshotAtBothSizes(std::string_view name) {
    for (const IVec2& size : {IVec2(1280, 720), IVec2(1024, 768)}) {
        Screen::SetSize(size);
        RunFrames(3);
        Screenshot(fmt::format("{}_{}x{}", name, size.x, size.y));
    }
    Screen::SetSize(Screen::DefaultSize);
    RunFrames(2);
}

VirtualPad& EngineTest::PlugPad(InputDevice::Style style) {
    // The name takes the count before the insertion, so the first is "Test Pad 1". A list keeps
    // the returned reference valid when further pads are added.
    VirtualPad& pad = pads.emplace_back(fmt::format("Test Pad {}", pads.size() + 1), style);
    RunFrames();
    return pad;
}

void EngineTest::Hold(KeyCode key) {
    SendKey(key, true);
}

void EngineTest::Release(KeyCode key) {
    SendKey(key, false);
}

void EngineTest::Tap(KeyCode key) {
    Hold(key);
    RunFrames();
    Release(key);
    RunFrames();
}

void EngineTest::SendKey(KeyCode key, bool down) {
    // Updated before the modifiers are worked out: the press of a Shift key already carries
    // KMOD_SHIFT, and its release no longer does unless the other Shift is held.
    if (down) {
        heldKeys.insert(key);
    } else {
        heldKeys.erase(key);
    }
    if (IsMouseButton(key)) {
        const IVec2 at = ToWindow(mouse);
        const SDL_EventType type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        return Push({.button = {.type = type, .button = ToSdlMouseButton(key), .state = down, .x = at.x, .y = at.y}});
    }
    SDL_Keysym symbol{.sym = ToSdlKey(key)};
    if (heldKeys.contains(KeyCode::LeftShift) || heldKeys.contains(KeyCode::RightShift)) symbol.mod |= KMOD_SHIFT;
    if (heldKeys.contains(KeyCode::LeftControl) || heldKeys.contains(KeyCode::RightControl)) symbol.mod |= KMOD_CTRL;
    if (heldKeys.contains(KeyCode::LeftAlt) || heldKeys.contains(KeyCode::RightAlt)) symbol.mod |= KMOD_ALT;
    Push({.key = {.type = down ? SDL_KEYDOWN : SDL_KEYUP, .state = down, .keysym = symbol}});
}

void EngineTest::Type(std::string_view text) {
    while (!text.empty()) {
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        // Copies whole UTF-8 characters only, with room left for the closing zero. The buffer has
        // 32 bytes, so 70 ASCII letters go out as events of 31, 31 and 8.
        const size_t taken = SDL_utf8strlcpy(event.text.text, std::string(text).c_str(), sizeof event.text.text);
        ASSERT_GT(taken, 0u) << "not a text that can be typed";
        text.remove_prefix(taken);
        Push(event);
    }
    RunFrames();
}

void EngineTest::MoveMouse(Vec2 point) {
    mouse = point;
    const IVec2 at = ToWindow(mouse);
    Push({.motion = {.type = SDL_MOUSEMOTION, .x = at.x, .y = at.y}});
}

void EngineTest::Click(Vec2 point, KeyCode button) {
    // The move and the press are queued together and reach the game in the same frame; the release
    // follows a frame later.
    MoveMouse(point);
    Tap(button);
}

void EngineTest::TurnWheel(int notches) {
    Push({.wheel = {.type = SDL_MOUSEWHEEL, .y = notches}});
}

void EngineTest::TouchAt(Vec2 point, int finger) {
    const bool landed = fingers.insert_or_assign(finger, point).second;
    PushFinger(landed ? SDL_FINGERDOWN : SDL_FINGERMOTION, finger, point);
}

void EngineTest::Lift(int finger) {
    // SDL gets the finger's last known point. The finger must be down, since `at` throws for one
    // that is not.
    PushFinger(SDL_FINGERUP, finger, fingers.at(finger));
    fingers.erase(finger);
}

void EngineTest::TapScreen(Vec2 point, int finger) {
    TouchAt(point, finger);
    RunFrames();
    Lift(finger);
    RunFrames();
}

}  // namespace brambleton
