/*
 * Finds the languages among the text assets, looks up terms in them and formats numbers and counts
 * by the rules of the current one. The list of languages is built on first use, and the terms of
 * each are read when Find first asks for them. Lookups try the current language and then the
 * fallback. All of this state is shared by the whole program, and SetCurrentLanguage announces a
 * change through the LanguageChanged signal.
 */
#include "engine/assets/localization.h"

#include <map>

#include "engine/assets/assets.h"
#include "engine/assets/content_node.h"
#include "engine/assets/counted_text.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"

namespace brambleton::Localization {
namespace {

constexpr std::string_view LanguageFile = "/language";

struct Language {
    using Terms = TermTexts;

    std::string name;
    std::string code;
    std::string folder;
    std::string decimalMark = ".";
    std::string percent = "{0}%";  ///< Where the number stands beside its percent sign.
    std::optional<Terms> terms;    ///< Read on first use.
};

/// A long text may be spread over indented lines; `\n` starts a new line of the text itself.
std::string TextOf(const ContentNode& term) {
    if (auto exact = term.Attribute("text")) return ReplaceAll(std::string(*exact), "\\n", "\n");
    std::string text;
    for (std::string_view line : SplitList(term.text, '\n')) {
        // Lines are joined by a space unless the text so far ends in a written line break, which
        // would leave the next line indented by one.
        if (!text.empty() && !text.ends_with("\\n")) text += ' ';
        text += line;
    }
    return ReplaceAll(text, "\\n", "\n");
}

// The prefix is taken by value, so a category applies to its own group and the groups inside it.
// The term "start" in category "menu" within "ui" becomes "ui/menu/start".
void ReadTerms(const ContentNode& group, std::string prefix, Language::Terms& terms) {
    if (auto category = group.Attribute("category")) prefix += std::string(*category) + '/';
    for (const ContentNode& child : group.children) {
        if (child.name == "terms") {
            ReadTerms(child, prefix, terms);
            continue;
        }
        if (child.name != "term") child.Fail("expected <term> or <terms>, not <" + child.name + ">");
        // The text of a node does not include its child elements, so a tag would silently drop
        // out.
        if (!child.children.empty()) child.Fail("a tag in a text is written with &lt;");
        // The first text wins. The same text given twice passes without a warning.
        const auto [entry, isNew] = terms.emplace(prefix + std::string(child.RequiredAttribute("name")), TextOf(child));
        if (!isNew && entry->second != TextOf(child)) {
            Log::Warning("{}:{}: the term {} already has another text", *child.file, child.line, entry->first);
        }
    }
}

/// A bad file costs only its own content.
template <class Reader>
void ReadFile(const std::string& path, Reader read) {
    try {
        read(ContentNode::Load(path + ".xml"));
    } catch (const std::exception& failure) {
        Log::Error("{}", failure.what());
    }
}

const Language::Terms& TermsOf(Language& language) {
    if (language.terms) return *language.terms;
    // The empty map is set before reading, so a language without files is not searched for again
    // on each lookup. Terms read before a file fails are kept.
    language.terms.emplace();
    for (const std::string& file : Assets::List(language.folder, ".xml")) {
        ReadFile(language.folder + '/' + file, [&](const ContentNode& root) { ReadTerms(root, "", *language.terms); });
    }
    return *language.terms;
}

std::vector<Language> FindLanguages() {
    // The fallback comes first, which makes it the current language at index 0 and keeps the list
    // from being empty.
    std::vector<Language> languages{{std::string(FallbackLanguage), "en", "text/english"}};
    for (const std::string& file : Assets::List("text", ".xml")) {
        if (!file.ends_with(LanguageFile)) continue;
        ReadFile("text/" + file, [&](const ContentNode& root) {
            // Both required attributes are read before the language is added, so a file that lacks
            // one adds nothing. The file "german/language" gives the folder "text/german".
            Language& language = languages.emplace_back(
                Language{std::string(root.RequiredAttribute("name")), std::string(root.RequiredAttribute("code")),
                         "text/" + file.substr(0, file.size() - LanguageFile.size())});
            if (auto mark = root.Attribute("decimal")) language.decimalMark = std::string(*mark);
            if (auto percent = root.Attribute("percent")) language.percent = std::string(*percent);
        });
    }
    return languages;
}

std::vector<Language>& AllLanguages() {
    static std::vector<Language> languages = FindLanguages();
    return languages;
}

size_t currentIndex = 0;

// A term with an empty text counts as found and does not reach the fallback.
const std::string* FindWithFallback(std::string_view term) {
    const std::string* text = Find(term, CurrentLanguage());
    return text ? text : Find(term, FallbackLanguage);
}

}  // namespace

std::vector<std::string> Languages() {
    std::vector<std::string> names;
    for (const Language& language : AllLanguages()) names.push_back(language.name);
    return names;
}

const std::string& CurrentLanguage() {
    return AllLanguages()[currentIndex].name;
}

const std::string& CurrentLanguageCode() {
    return AllLanguages()[currentIndex].code;
}

void SetCurrentLanguage(std::string_view language) {
    const auto found = std::ranges::find(AllLanguages(), language, &Language::name);
    // An unknown language is ignored, and choosing the current one again sends no signal.
    if (found == AllLanguages().end() || language == CurrentLanguage()) return;
    // The index must change before the signal, so that listeners already read the new language.
    currentIndex = found - AllLanguages().begin();
    LanguageChanged().Emit();
}

Signal<>& LanguageChanged() {
    static Signal<> signal;
    return signal;
}

bool HasTerm(std::string_view term) {
    return FindWithFallback(term) != nullptr;
}

// May read the language's files on the first call. The pointer leads into its terms and is good
// until ForgetOtherLanguages drops them.
const std::string* Find(std::string_view term, std::string_view language) {
    const auto found = std::ranges::find(AllLanguages(), language, &Language::name);
    if (found == AllLanguages().end()) return nullptr;
    const Language::Terms& terms = TermsOf(*found);
    const auto entry = terms.find(term);
    return entry == terms.end() ? nullptr : &entry->second;
}

// Dropped terms are read again from their files when Find next needs them.
void ForgetOtherLanguages() {
    for (Language& language : AllLanguages()) {
        if (language.name != CurrentLanguage() && language.name != FallbackLanguage) language.terms.reset();
    }
}

// A missing term is logged and shown by its own name; an empty one gives empty text without a
// complaint.
std::string Translate(std::string_view term) {
    if (term.empty()) return {};
    if (const std::string* text = FindWithFallback(term)) return *text;
    Log::Error("There is no text for the term \"{}\"", term);
    return std::string(term);
}

std::string FormatFixed(double value, int decimals) {
    // With the mark "," and two decimals, 1234.5 becomes "1234.50" and then "1234,50".
    return ReplaceAll(fmt::format("{:.{}f}", value, decimals), ".", AllLanguages()[currentIndex].decimalMark);
}

std::string FormatPercent(double share, int decimals) {
    // A share of 0.333 with one decimal gives "33.3", which the pattern "{0}%" turns into "33.3%".
    const std::string arguments[] = {FormatFixed(share * 100, decimals)};
    return Substitute(AllLanguages()[currentIndex].percent, arguments);
}

PluralForm PluralFormOf(int64_t count) {
    const std::string& code = CurrentLanguageCode();
    const int64_t n = count < 0 ? -count : count;
    const int64_t last = n % 10, lastTwo = n % 100;
    // The last digit decides, except for 12 to 14: 22 is few, 12 is not.
    const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    if (code == "ru") {
        // Russian uses the singular for 21 as well, but not for 11. In Polish below, 1 alone takes
        // it and 21 counts as many.
        if (last == 1 && lastTwo != 11) return PluralForm::One;
        return few ? PluralForm::Few : PluralForm::Many;
    }
    if (code == "pl") {
        if (n == 1) return PluralForm::One;
        return few ? PluralForm::Few : PluralForm::Many;
    }
    // French and Brazilian Portuguese count nothing as one too: "0 manche".
    if (code.starts_with("fr") || code == "pt-BR") return n <= 1 ? PluralForm::One : PluralForm::Many;
    return n == 1 ? PluralForm::One : PluralForm::Many;
}

std::string TranslateCount(std::string_view singular, std::string_view plural, int64_t count) {
    const PluralForm form = PluralFormOf(count);
    std::string text = Translate(form == PluralForm::One ? singular : plural);
    // For "{0} rundy|{0} rund" a count of 2 takes the part before the bar and 5 the part after it.
    // Without a bar the plural text serves both forms.
    if (const size_t split = text.find('|'); form != PluralForm::One && split != std::string::npos) {
        text = form == PluralForm::Few ? text.substr(0, split) : text.substr(split + 1);
    }
    const std::string arguments[] = {std::to_string(count)};
    return Substitute(text, arguments);
}

// Reads the terms of one file into a map of its own, leaving the loaded languages untouched.
TermTexts TermsOf(const ContentNode& file) {
    TermTexts terms;
    ReadTerms(file, "", terms);
    return terms;
}

// Works in a single pass, so braces inside an inserted argument are not replaced again. With the
// one argument "3", the text "{0} of {1}" becomes "3 of {1}".
std::string Substitute(std::string_view text, std::span<const std::string> arguments) {
    std::string result;
    while (!text.empty()) {
        const size_t closing = text.front() == '{' ? text.find('}') : text.npos;
        const auto index = closing == text.npos ? std::nullopt : TryParseNumber<size_t>(text.substr(1, closing - 1));
        if (index && *index < arguments.size()) {
            result += arguments[*index];
            text.remove_prefix(closing + 1);
        } else {
            // A brace that is unclosed, holds no number or has no argument is copied as plain
            // text.
            result += text.front();
            text.remove_prefix(1);
        }
    }
    return result;
}

}  // namespace brambleton::Localization
