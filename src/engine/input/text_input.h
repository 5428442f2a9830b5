#pragma once

#include <span>
#include <string>

union SDL_Event;

namespace brambleton {

/// One thing that the player did to a line of text. A held key repeats.
struct TextEdit {
    enum class Kind {
        Insert,
        Backspace,
        Delete,
        Left,
        Right,
        Up,
        Down,
        Home,
        End,
        SelectAll,
        Copy,
        Cut,
        Paste,
        Submit,
        Cancel
    };

    Kind kind = Kind::Insert;
    std::string text;        ///< For `Insert`, in UTF-8.
    bool selecting = false;  ///< Shift was held.
    bool byWord = false;     ///< Control was held.
};

/// Typing, through the player's own layout and input method. Keys go on reading as keys meanwhile.
class TextInput {
public:
    /// Brings up the input method or the on-screen keyboard. What was typed before this call is not delivered.
    static void Begin();
    static void End();
    static bool IsActive();

    /// This frame's edits in order; none unless active.
    static std::span<const TextEdit> Edits();

    /// What the input method is still composing, to be shown at the caret.
    static const std::string& Composition();

private:
    friend class Input;

    static void Handle(const SDL_Event& event);
    static void Advance();
};

}  // namespace brambleton
