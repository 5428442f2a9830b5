#pragma once

#include <SDL.h>

#include <list>

#include "engine/input/input_device.h"

namespace brambleton {

SDL_GameControllerButton ToSdlButton(PadButton button);

/// Keeps an `InputDevice` for every pad that SDL has ever reported, and feeds it.
class Gamepads {
public:
    explicit Gamepads(bool realPads);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    void Handle(const SDL_Event& event);
    void ReadAxes();

private:
    /// What tells a returning pad from the others.
    struct Identity {
        std::string model;
        std::string serial;  ///< Most pads have none.
        std::string port;
    };

    struct Pad {
        InputDevice device;
        Identity identity;
        SDL_GameController* handle = nullptr;  ///< Null while unplugged.
    };

    static Identity Identify(SDL_GameController* handle);

    void Plug(int deviceIndex);
    void Unplug(Pad& pad);
    Pad* FindPlugged(SDL_JoystickID id);
    Pad* FindUnplugged(const Identity& identity);

    bool realPads;
    std::list<Pad> pads;
};

}  // namespace brambleton
