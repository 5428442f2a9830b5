#pragma once

#include "engine/scene/objects/component.h"
#include "engine/scene/signal.h"
#include "engine/ui/text/text_editor.h"

namespace brambleton {

class Graphic;
class Label;
struct TextEdit;

/// A text that the player can type, shown in a label. It takes the keyboard only when told to, and one field at a time.
class TextField : public Component {
public:
    static constexpr int HookPriority = -1000;

    /// How the last editing ended: with Enter, with Escape (which restores the text), or by losing the focus.
    enum class Ending { Submitted, Cancelled, Left };

    void Describe(Fields& fields) override;

    const std::string& Text() const { return text; }

    /// Cuts it to the character limit, and emits `Changed` if it is another text.
    void SetText(std::string_view newText);

    /// 0 for none.
    void SetCharacterLimit(int limit);

    /// Starts editing with all of the text selected; only if the field is active, enabled and interactable.
    void Focus();
    void Unfocus() { EndEditing(Ending::Left); }
    bool IsFocused() const { return Focused() == this; }
    static TextField* Focused();

    Ending LastEnding() const { return ending; }

    Ref<Label> GetLabel() const { return label; }
    Ref<Graphic> Placeholder() const { return placeholder; }

    bool interactable = true;

    Signal<const std::string&> Changed;

    /// However the editing ended. The field has already lost the focus.
    Signal<const std::string&> EditEnded;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { Unfocus(); }

    void FollowMouse();
    void Apply(const TextEdit& edit);
    void MoveCaret(int direction, const TextEdit& edit);
    void CopySelection() const;
    void EndEditing(Ending how);
    void LoadEditor(std::string_view newText);
    void TakeEditorText();
    void Show();

    Ref<Label> label;
    Ref<Graphic> placeholder;  ///< Enabled while the text is empty.
    std::string text;
    int characterLimit = 0;
    bool multiline = false;  ///< The text wraps, and Shift with Enter starts a new line.

    TextEditor editor;
    std::string textBeforeEditing;
    Ending ending = Ending::Left;
    float lastEditTime = 0;
    bool dragging = false;
};

}  // namespace brambleton
