/*
 * Passes text to and from SDL's clipboard, or keeps it in a string when the video driver is absent
 * or offscreen.
 */
#include "engine/system/os/clipboard.h"

#include <SDL.h>

#include <memory>

#include "engine/system/log.h"

namespace brambleton::Clipboard {
namespace {

std::string ownText;

bool HasSystemClipboard() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen";
}

}  // namespace

std::string Text() {
    if (!HasSystemClipboard()) return ownText;
    // SDL hands over a copy that the caller must release with `SDL_free`.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void SetText(std::string_view text) {
    ownText = text;
    // SDL needs a terminated string, which a view need not be; the copy provides it.
    if (HasSystemClipboard() && SDL_SetClipboardText(ownText.c_str()) != 0) {
        Log::Warning("Could not copy to the clipboard: {}", SDL_GetError());
    }
}

}  // namespace brambleton::Clipboard
