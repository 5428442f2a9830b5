#pragma once

#include <string>
#include <string_view>

namespace brambleton {

/// The text of a field with its caret and selection, counted in characters. Knows nothing of keys or drawing.
class TextEditor {
public:
    size_t characterLimit = 0;  ///< 0 for none.
    bool multiline = false;

    std::string Text() const;

    /// Puts the caret at the end.
    void SetText(std::string_view text);

    size_t Caret() const { return caret; }
    size_t SelectionBegin() const { return std::min(caret, mark); }
    size_t SelectionEnd() const { return std::max(caret, mark); }
    std::string SelectedText() const;

    /// Replaces the selection. Drops control characters and whatever exceeds the limit.
    void Insert(std::string_view text);

    /// Removes the selection, or else everything between the caret and `position`.
    void EraseTo(size_t position);

    void MoveTo(size_t position, bool selecting);
    void SelectAll();

    /// The position one character or one word from the caret; `direction` is -1 or 1.
    size_t Step(int direction, bool wholeWord) const;
    size_t End() const { return characters.size(); }

private:
    void EraseSelection();

    std::u32string characters;
    size_t caret = 0;
    size_t mark = 0;  ///< The other end of the selection.
};

}  // namespace brambleton
