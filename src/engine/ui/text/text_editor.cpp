/*
 * Edits a string of code points around a caret and a mark, whose span is the selection. Inserting
 * and erasing both go through `EraseSelection`, which leaves the two ends together, and `MoveTo`
 * keeps the caret within the text. UTF-8 is met only at the edges, decoded on the way in and
 * encoded on the way out.
 */
#include "engine/ui/text/text_editor.h"

#include "engine/system/text/utf8.h"

namespace brambleton {

std::string TextEditor::Text() const {
    return Utf8::Encode(characters);
}

void TextEditor::SetText(std::string_view text) {
    SelectAll();
    Insert(text);
}

std::string TextEditor::SelectedText() const {
    return Utf8::Encode(characters.substr(SelectionBegin(), SelectionEnd() - SelectionBegin()));
}

void TextEditor::Insert(std::string_view text) {
    EraseSelection();
    std::u32string added = Utf8::Decode(text);
    std::erase_if(added, [&](char32_t c) { return (c < ' ' || c == 0x7F) && !(multiline && c == '\n'); });
    // The inner `min` keeps the unsigned subtraction from wrapping: a limit of 5 leaves room for 2
    // beside 3 characters, and for none beside 7.
    if (characterLimit > 0) added = added.substr(0, characterLimit - std::min(characterLimit, characters.size()));
    characters.insert(caret, added);
    MoveTo(caret + added.size(), false);
}

void TextEditor::EraseTo(size_t position) {
    // With nothing selected, the stretch up to `position` becomes the selection first.
    if (caret == mark) MoveTo(position, true);
    EraseSelection();
}

void TextEditor::MoveTo(size_t position, bool selecting) {
    caret = std::min(position, End());
    if (!selecting) mark = caret;
}

void TextEditor::SelectAll() {
    mark = 0;
    caret = End();
}

size_t TextEditor::Step(int direction, bool wholeWord) const {
    const size_t limit = direction < 0 ? 0 : End();
    size_t position = caret;
    if (!wholeWord) return position == limit ? limit : position + direction;

    auto spaceAhead = [&] { return characters[direction < 0 ? position - 1 : position] <= ' '; };
    while (position != limit && spaceAhead()) position += direction;
    while (position != limit && !spaceAhead()) position += direction;
    return position;
}

void TextEditor::EraseSelection() {
    characters.erase(SelectionBegin(), SelectionEnd() - SelectionBegin());
    MoveTo(SelectionBegin(), false);
}

}  // namespace brambleton
