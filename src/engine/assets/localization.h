#pragma once

#include <fmt/format.h>

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/signal.h"

/// The game's texts by term ("Category/Key"), from the files in `text/<language>/`. Main thread only.
namespace brambleton {
struct ContentNode;
}

namespace brambleton::Localization {

inline constexpr std::string_view FallbackLanguage = "English";

/// The names of the languages that have text, English first.
std::vector<std::string> Languages();
const std::string& CurrentLanguage();

/// As "en" or "pt-BR".
const std::string& CurrentLanguageCode();

/// A language that has no text is ignored.
void SetCurrentLanguage(std::string_view language);

/// Emitted once the current language is another.
Signal<>& LanguageChanged();

/// Whether `Translate` would find a text.
bool HasTerm(std::string_view term);

/// The text in exactly that language, or null: no fallback and no error. Good until `ForgetOtherLanguages`.
const std::string* Find(std::string_view term, std::string_view language);

/// Gives up the texts of every language but the current one and English, which are all that `Translate` reads;
/// `Find` reads a language's files again when it is asked for one.
void ForgetOtherLanguages();

/// The text in the current language, else in English. A missing term logs an error and stands for itself; an empty
/// term gives an empty text.
std::string Translate(std::string_view term);

/// By term, in the order of their names.
using TermTexts = std::map<std::string, std::string, std::less<>>;

/// The terms of one file of texts, read as a language reads its files: for checking one against another.
TermTexts TermsOf(const ContentNode& file);

/// Puts the arguments in the places of `{0}`, `{1}` and so on, in one pass: braces inside an argument stay as they are.
std::string Substitute(std::string_view text, std::span<const std::string> arguments);

template <class First, class... More>
std::string Translate(std::string_view term, const First& first, const More&... more) {
    const std::string arguments[] = {fmt::to_string(first), fmt::to_string(more)...};
    return Substitute(Translate(term), arguments);
}

}  // namespace brambleton::Localization
