/*
 * Small components that adjust texts: font sizes by language, mirroring against a flipped camera,
 * and replacing a string on request. The font size switcher sets itself up once, on being enabled
 * or at its first language change, and from then on follows the language signal. The flipper
 * compares its state with the camera's every late update.
 */
#include "game/menus/widgets/text_widgets.h"

#include <algorithm>

#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "game/core/rules/modifiers/modifiers.h"

namespace brambleton {

REGISTER_COMPONENT(LocalizationFontSizeSwitcher);
REGISTER_COMPONENT(LocalizationFontSizeSwitcherSettings);
REGISTER_COMPONENT(TipInfoLine);
REGISTER_COMPONENT(TextFlipper);
REGISTER_COMPONENT(TextChanger);

void LocalizationFontSizeSwitcher::Describe(Fields& fields) {
    fields.Optional("defaultFontSize", defaultFontSize);
    fields.Optional("_keys", _keys);
    fields.Optional("_values", _values);
}

void LocalizationFontSizeSwitcher::OnCreate() {
    perLanguageSizes.clear();
    const size_t count = std::min(_keys.size(), _values.size());
    for (size_t i = 0; i < count; ++i) perLanguageSizes[_keys[i]] = _values[i];
}

void LocalizationFontSizeSwitcher::OnEnable() {
    CheckInitialized();
}

bool LocalizationFontSizeSwitcher::CheckInitialized() {
    if (initialized) return false;
    textComponent = Find<Label>();
    Localization::LanguageChanged().Connect(*this, [this] { OnLocalizationChange(); });
    // Must be set before the call below, which calls back into CheckInitialized and would
    // otherwise set up again without end.
    initialized = true;
    OnLocalizationChange();
    return true;
}

void LocalizationFontSizeSwitcher::OnLocalizationChange() {
    // When this call does the setup, CheckInitialized has already applied the size through a
    // nested call, so nothing is left to do.
    if (CheckInitialized()) return;
    if (!textComponent || textComponent->BestFit()) return;
    const int size = GetFontSizeForLanguage(Localization::CurrentLanguage());
    // The initial default of -1 means no size is known, and the label keeps its own.
    if (size > 0) textComponent->SetFontSize(static_cast<float>(size));
}

int LocalizationFontSizeSwitcher::GetFontSizeForLanguage(const std::string& lang) const {
    const auto found = perLanguageSizes.find(lang);
    return found == perLanguageSizes.end() ? defaultFontSize : found->second;
}

void LocalizationFontSizeSwitcher::ClearAll() {
    if (textComponent && !textComponent->BestFit()) textComponent->SetFontSize(static_cast<float>(defaultFontSize));
    perLanguageSizes.clear();
}

// Changes only the stored sizes; the label takes them at the next OnLocalizationChange.
void LocalizationFontSizeSwitcher::SetDict(const std::map<std::string, int>& dict) {
    const std::string english(Localization::FallbackLanguage);
    const auto englishSize = dict.find(english);
    if (englishSize != dict.end()) {
        defaultFontSize = englishSize->second;
    } else if (const Label* text = textComponent ? textComponent.Get() : Find<Label>().Get()) {
        defaultFontSize = static_cast<int>(text->FontSize());
    }
    perLanguageSizes.clear();
    for (const auto& [lang, size] : dict) {
        // English is kept even though it equals the default: en 30, de 24 and fr 30 leave en and
        // de, and fr gets 30 as the default.
        if (lang == english || size != defaultFontSize) perLanguageSizes[lang] = size;
    }
}

void LocalizationFontSizeSwitcherSettings::Describe(Fields& fields) {
    fields.Optional("allowedFontSizes", allowedFontSizes);
}

void TipInfoLine::Describe(Fields& fields) {
    fields.Required("keyText", keyText);
    fields.Required("valueText", valueText);
}

void TextFlipper::OnLateUpdate() {
    // Toggles only on a difference, so the scale flips once per change. A ToggleScale from
    // elsewhere that disagrees with the camera is undone here.
    if (Modifiers::GetInstance().CameraFlippedOnSingleAxis() != flippedScale) ToggleScale();
}

void TextFlipper::ToggleScale() {
    flippedScale = !flippedScale;
    Vec3 scale = GetObject().LocalScale();
    // Negating keeps the size that the scene gave: 2 becomes -2 and later 2 again.
    scale.x = -scale.x;
    GetObject().SetLocalScale(scale);
}

void TextChanger::Describe(Fields& fields) {
    fields.Optional("nextString", nextString);
    fields.Required("textBox", textBox);
    fields.Operation<&TextChanger::ChangeToNextString>("ChangeToNextString");
}

void TextChanger::ChangeToNextString() {
    textBox->SetText(nextString);
}

}  // namespace brambleton
