/*
 * Lets the player edit a text that a label shows. While a field has the keyboard, `OnUpdate`
 * passes the mouse and the pending edits to a `TextEditor`, copies the result into `text` and
 * shows it again. One reference shared by all fields holds the focused one, so there is at most
 * one. `Focus` begins text input and `EndEditing` ends it; changes are reported through `Changed`,
 * the end of editing through `EditEnded`.
 */
#include "engine/ui/text_field.h"

#include "engine/input/mouse.h"
#include "engine/input/text_input.h"
#include "engine/render/camera.h"
#include "engine/system/os/clipboard.h"
#include "engine/system/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

namespace brambleton {
namespace {

// One full blink. The caret is lit for the first half, counted from `lastEditTime`, so it shows
// right after an edit or a click.
constexpr float BlinkSeconds = 1;

Ref<TextField> focused;

}  // namespace

REGISTER_COMPONENT(TextField);

void TextField::Describe(Fields& fields) {
    fields.Required("label", label);
    fields.Optional("placeholder", placeholder);
    fields.Optional("text", text);
    fields.Optional("characterLimit", characterLimit);
    fields.Optional("multiline", multiline);
    fields.Optional("interactable", interactable);
    fields.Operation<&TextField::Focus>("Focus");
}

TextField* TextField::Focused() {
    return focused;
}

// Text set from code passes through the editor like typed text, so it loses control characters and
// is cut to the limit.
void TextField::SetText(std::string_view newText) {
    LoadEditor(newText);
    TakeEditorText();
}

void TextField::SetCharacterLimit(int limit) {
    characterLimit = limit;
    SetText(text);
}

void TextField::Focus() {
    if (IsFocused() || !IsActiveAndEnabled() || !interactable) return;
    if (focused) focused->Unfocus();
    focused = this;
    textBeforeEditing = text;
    lastEditTime = Time::Real();
    editor.SelectAll();
    TextInput::Begin();
    Show();
}

void TextField::OnCreate() {
    // The caret counts the editor's characters; a tag obeyed or a mark joined would leave fewer
    // glyphs than characters.
    label->SetColorTags(false);
    label->SetJoinMarks(false);
    label->SetWrap(multiline);
    label->clipped = true;
    SetText(text);
}

void TextField::OnUpdate() {
    if (!IsFocused()) return;
    if (!interactable) return Unfocus();

    FollowMouse();

    // A copy, because a listener may hand the keyboard to another field.
    const std::vector<TextEdit> edits(TextInput::Edits().begin(), TextInput::Edits().end());
    for (const TextEdit& edit : edits) {
        // An edit or a listener may have ended the editing; the edits still waiting are then
        // dropped.
        if (!IsFocused()) return;
        lastEditTime = Time::Real();
        Apply(edit);
        TakeEditorText();
    }
    Show();
}

/// A click in the field that is being edited puts the caret there, and dragging selects.
void TextField::FollowMouse() {
    dragging &= Keyboard::IsHeld(KeyCode::MouseLeft);
    const bool pressed = Keyboard::WentDown(KeyCode::MouseLeft);
    if (!pressed && !dragging) return;

    const Ref<Canvas> canvas = label->GetCanvas();
    const Camera* viewer = canvas ? canvas->ViewingCamera() : Camera::Main();
    if (!viewer) return;

    const Vec2 point = viewer->ScreenToPlane(Mouse::Position(), label->GetObject().Position().z);
    // A press outside the label leaves `dragging` false, so moving onto it with the button held
    // selects nothing.
    if (pressed) dragging = label->Covers(point);
    if (!dragging) return;
    editor.MoveTo(std::min(label->PositionNear(point), editor.End()), !pressed);
    lastEditTime = Time::Real();
}

void TextField::Apply(const TextEdit& edit) {
    using enum TextEdit::Kind;
    switch (edit.kind) {
        case Insert: return editor.Insert(edit.text);
        case Backspace: return editor.EraseTo(editor.Step(-1, edit.byWord));
        case Delete: return editor.EraseTo(editor.Step(1, edit.byWord));
        case Left: return MoveCaret(-1, edit);
        case Right: return MoveCaret(1, edit);
        // Up and Down go to the ends of the whole text, in a multiline field too.
        case Up:
        case Home: return editor.MoveTo(0, edit.selecting);
        case Down:
        case End: return editor.MoveTo(editor.End(), edit.selecting);
        case SelectAll: return editor.SelectAll();
        case Copy: return CopySelection();
        // Inserting nothing still erases the selection.
        case Cut: CopySelection(); return editor.Insert("");
        case Paste: return editor.Insert(Clipboard::Text());
        case Submit: return multiline && edit.selecting ? editor.Insert("\n") : EndEditing(Ending::Submitted);
        // The old text is put back first, so that `EditEnded` carries it.
        case Cancel: SetText(textBeforeEditing); return EndEditing(Ending::Cancelled);
    }
}

void TextField::MoveCaret(int direction, const TextEdit& edit) {
    // With 2 to 5 selected, Left goes to 2 and Right to 5, without a further step.
    if (!edit.selecting && editor.SelectionBegin() != editor.SelectionEnd()) {
        editor.MoveTo(direction < 0 ? editor.SelectionBegin() : editor.SelectionEnd(), false);
    } else {
        editor.MoveTo(editor.Step(direction, edit.byWord), edit.selecting);
    }
}

void TextField::CopySelection() const {
    if (const std::string selected = editor.SelectedText(); !selected.empty()) Clipboard::SetText(selected);
}

void TextField::EndEditing(Ending how) {
    if (!IsFocused()) return;
    // Cleared before `EditEnded` is sent, so a listener may focus this field again or another one.
    focused = nullptr;
    ending = how;
    TextInput::End();
    Show();
    EditEnded.Emit(std::string(text));
}

void TextField::LoadEditor(std::string_view newText) {
    editor.characterLimit = std::max(characterLimit, 0);
    editor.multiline = multiline;
    editor.SetText(newText);
}

void TextField::TakeEditorText() {
    const std::string edited = editor.Text();
    // `text` and the label are up to date before `Changed` is sent, and setting an equal text
    // sends nothing.
    const bool changed = std::exchange(text, edited) != edited;
    Show();
    if (changed) Changed.Emit(edited);
}

void TextField::Show() {
    if (!label) return;
    std::string shown = text;
    label->caret.reset();
    if (IsFocused()) {
        const std::string& composing = TextInput::Composition();
        // The composition is only shown, never stored in `text`. `insert` wants bytes while the
        // caret counts characters, so the prefix is measured: after "é" the caret is 1 but the
        // offset 2.
        shown.insert(Utf8::Prefix(text, editor.Caret()).size(), composing);
        label->caret = {editor.Caret() + Utf8::Length(composing), editor.SelectionBegin(), editor.SelectionEnd(),
                        Repeat(Time::Real() - lastEditTime, BlinkSeconds) < BlinkSeconds / 2};
    }
    label->SetText(shown);
    // Goes by what is shown, so the placeholder vanishes as soon as a composition begins.
    if (placeholder) placeholder->SetEnabled(shown.empty());
}

}  // namespace brambleton
