/*
 * Collects log messages as short lines for a console. Add tags, splits and wraps a message under
 * the lock, and the queue may grow past `MaxLines` until repeated calls to Trim bring it back.
 */
#include "game/core/debug/debug_console.h"

#include <fmt/format.h>

#include "engine/system/text/strings.h"

namespace brambleton {

namespace {

bool NamesItsSource(std::string_view message) {
    return message.starts_with(fmt::format("[{}", DebugConsole::PREFIX)) || message.starts_with("[PARSLEY");
}

// In UTF-8 the bytes after the first of a letter look like 10xxxxxx. Of the two bytes C3 A9 only
// C3 counts, so wrapping never cuts a letter in half.
bool StartsLetter(char utf8Byte) {
    return (utf8Byte & 0xc0) != 0x80;
}

}  // namespace

void DebugConsole::Add(std::string_view message, std::string_view source) {
    std::scoped_lock lock(mutex);
    // Compares before tagging, so the same text from another source is dropped as well.
    if (message == lastMessage) return;
    lastMessage = message;

    const std::string tagged = NamesItsSource(message) ? lastMessage : fmt::format("[{}]: {}", source, message);
    const std::string text = ReplaceAll(tagged, "\r", "\n");
    for (std::string_view line : Split(text, '\n')) AddWrapped(line);
}

void DebugConsole::AddWrapped(std::string_view line) {
    size_t letters = 0;
    for (char byte : line) {
        // The first byte always opens a line, even if it is a stray continuation byte, so
        // `queue.back()` belongs to this text. An empty line adds nothing.
        if (letters == 0 || StartsLetter(byte)) {
            if (letters++ % LettersPerLine == 0) queue.emplace_back();
        }
        queue.back() += byte;
    }
}

void DebugConsole::Trim() {
    std::scoped_lock lock(mutex);
    if (queue.size() > MaxLines) queue.pop_front();
}

std::string DebugConsole::AllLines() const {
    std::scoped_lock lock(mutex);
    std::string text;
    for (const std::string& line : queue) text += line + '\n';
    return text;
}

}  // namespace brambleton
