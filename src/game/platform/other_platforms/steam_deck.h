#pragma once

namespace brambleton {

class Cursor;

class SteamDeck {
public:
    /// Asks a handheld for its on-screen keyboard, clear of that rectangle. There is none here.
    static void OpenVirtualKeyboard(const Cursor*, int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
};

}  // namespace brambleton
