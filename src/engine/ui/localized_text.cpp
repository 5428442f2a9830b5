/*
 * Translates a term, fills in its arguments and writes the result to the label on the same object.
 * Every path ends in `Refresh`, whether it starts from enabling, a new term or a change of
 * language.
 */
#include "engine/ui/localized_text.h"

#include "engine/assets/localization.h"
#include "engine/ui/label.h"

namespace brambleton {

REGISTER_COMPONENT(LocalizedText);

void LocalizedText::Describe(Fields& fields) {
    fields.Optional("term", term);
    fields.Optional("arguments", arguments);
}

void LocalizedText::Validate() const {
    // `Refresh` uses the label without checking for it.
    if (!Find<Label>()) throw std::runtime_error("there is no Label on its object");
    if (!term.empty() && !Localization::HasTerm(term)) throw std::runtime_error("there is no term " + term);
}

void LocalizedText::SetTerm(std::string newTerm, std::vector<std::string> newArguments) {
    term = std::move(newTerm);
    arguments = std::move(newArguments);
    Refresh();
}

void LocalizedText::Refresh() {
    if (term.empty()) return;
    Find<Label>()->SetText(Localization::Substitute(Localization::Translate(term), arguments));
    Applied.Emit();
}

void LocalizedText::OnEnable() {
    Localization::LanguageChanged().Connect(*this, [this] { Refresh(); });
    // Catches up with a language that changed while this was disabled and not connected.
    Refresh();
}

void LocalizedText::OnDisable() {
    Localization::LanguageChanged().Disconnect(*this);
}

}  // namespace brambleton
