#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace brambleton {

/// The translation of the term at that position; empty if there is none.
std::string TranslateChoice(int choice, std::initializer_list<std::string_view> terms);

/// Collects the translated "name: value" lines that tell players which rules and modifiers are unusual.
class RuleListBuilder {
public:
    /// `value` is already translated, and may be left out.
    void Add(std::string_view nameTerm, std::string_view value = "");

    const std::string& Text() const { return text; }

private:
    std::string text;
};

}  // namespace brambleton
