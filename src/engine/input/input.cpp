#include "engine/input/input.h"

#include "engine/input/input_devices.h"
#include "engine/input/internal/gamepads.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/input/text_input.h"
#include "engine/input/touches.h"
#include "engine/render/screen.h"
#include "engine/scene/frame/frame.h"

namespace brambleton {
namespace {

std::optional<Gamepads> gamepads;

}  // namespace

FRAME_TASK(Input, Input::Poll);

void Input::Start(bool realPads) {
    // `Touches` and `Mouse` stand in for each other by rules of their own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
    gamepads.emplace(realPads);
    // Input starts with nothing held and nothing touched, also where a run stops it and starts it again.
    Keyboard::Forget();
    Touches::Forget();
    Mouse::now = {};
    Mouse::next = {};
    Mouse::before = {};
    TextInput::End();  // SDL starts with it on, and an input method would swallow the game's keys.
}

void Input::Stop() {
    gamepads.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void Input::Poll() {
    if (!gamepads) return;
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    Keyboard::Advance();
    Mouse::Advance();
    TextInput::Advance();
    Touches::Advance();
    TouchesPolled.Emit();
    gamepads->ReadAxes();
    InputDevices::Advance();
}

void Input::Handle(const SDL_Event& event) {
    // SDL also turns SIGINT and SIGTERM into this event.
    if (event.type == SDL_QUIT) Frame::RequestQuit();
    if (Screen::Handle(event)) return;
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Frame::SetFocus(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Frame::SetFocus(false);
    }
    Keyboard::Handle(event);
    TextInput::Handle(event);
    Touches::Handle(event);
    if (Touches::MouseActsAsFinger()) {
        Touches::HandleMouse(event);
    } else {
        Mouse::Handle(event);
    }
    gamepads->Handle(event);
}

}  // namespace brambleton
