/*
 * Turns SDL's key and text events into a list of edits while a field is active. `Handle` gathers
 * them in `arriving`, and `Advance` hands them over as the edits of one frame, replacing those
 * before. Text under composition is kept apart, and while there is some, editing keys are ignored.
 */
#include "engine/input/text_input.h"

#include <SDL.h>

#include "engine/input/internal/key_mapping.h"

namespace brambleton {
namespace {

using Kind = TextEdit::Kind;

struct EditKey {
    KeyCode key;
    Kind kind;
    bool needsControl = false;
};

// Letters need Control because without it they reach the field as typed text: C alone is inserted
// by `SDL_TEXTINPUT`, and Control with C becomes `Copy`.
constexpr EditKey editKeys[] = {
    {KeyCode::Backspace, Kind::Backspace}, {KeyCode::Delete, Kind::Delete}, {KeyCode::LeftArrow, Kind::Left},
    {KeyCode::RightArrow, Kind::Right},    {KeyCode::UpArrow, Kind::Up},    {KeyCode::DownArrow, Kind::Down},
    {KeyCode::Home, Kind::Home},           {KeyCode::End, Kind::End},       {KeyCode::Return, Kind::Submit},
    {KeyCode::KeypadEnter, Kind::Submit},  {KeyCode::Escape, Kind::Cancel}, {KeyCode::A, Kind::SelectAll, true},
    {KeyCode::C, Kind::Copy, true},        {KeyCode::X, Kind::Cut, true},   {KeyCode::V, Kind::Paste, true},
};

bool active = false;
std::vector<TextEdit> edits;
std::vector<TextEdit> arriving;
std::string composition;

void HandleKey(const SDL_KeyboardEvent& event) {
    if (!composition.empty()) return;  // The keys belong to the input method.
    const bool control = event.keysym.mod & KMOD_CTRL;
    const bool shift = event.keysym.mod & KMOD_SHIFT;
    auto found = std::ranges::find(editKeys, ToKeyCode(event.keysym), &EditKey::key);
    if (found == std::end(editKeys) || (found->needsControl && !control)) return;
    // The key that opened a field, still held, must not close it again.
    if (event.repeat && (found->kind == Kind::Submit || found->kind == Kind::Cancel)) return;
    // Shift and Control go along with each editing key, so an arrow can select or move by word
    // without a kind of its own.
    arriving.push_back({found->kind, "", shift, control});
}

}  // namespace

void TextInput::Begin() {
    active = true;
    // Drops the edits left over from an earlier field in this same frame. `arriving` needs no
    // clearing, as `Poll` both fills and empties it.
    edits.clear();
    composition.clear();
    // SDL's text input belongs to its video subsystem, which may not be running; edits from events
    // work either way.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void TextInput::End() {
    active = false;
    // A leftover composition would still be returned by `Composition`, which does not ask whether
    // a field is active.
    composition.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool TextInput::IsActive() {
    return active;
}

// The list is left alone by `End`, which a field calls while it walks the edits.
std::span<const TextEdit> TextInput::Edits() {
    return active ? edits : std::span<const TextEdit>();
}

const std::string& TextInput::Composition() {
    return composition;
}

void TextInput::Handle(const SDL_Event& event) {
    if (!active) return;
    switch (event.type) {
        case SDL_KEYDOWN: HandleKey(event.key); break;
        // Replaces the whole composition each time; an empty text ends it and gives the keys back
        // to `HandleKey`.
        case SDL_TEXTEDITING: composition = event.edit.text; break;
        case SDL_TEXTINPUT:
            // The finished text takes the place of what was being composed, which would otherwise
            // show twice.
            composition.clear();
            arriving.push_back({Kind::Insert, event.text.text});
            break;
    }
}

void TextInput::Advance() {
    edits = std::exchange(arriving, {});
}

}  // namespace brambleton
