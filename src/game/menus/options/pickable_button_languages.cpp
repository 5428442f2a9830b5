/*
 * Puts a language's own name on a button and makes that language current when the button is
 * accepted. The button's job is an index into the table of names, and a language that Localization
 * does not list hides its button at the start. Other code can hear of a change through
 * LanguageChangeEvent.
 */
#include "game/menus/options/pickable_button_languages.h"

#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"

namespace brambleton {
namespace {

struct LanguageEntry {
    std::string_view name;
    std::string_view ownName;
};

// In the order of ButtonLanguages, which indexes it: de is 2 and gives German. The first names are
// compared exactly with those of Localization, so their spelling and case matter.
constexpr LanguageEntry Languages[] = {
    {"English", "English"},
    {"Italian", "Italiano"},
    {"German", "Deutsch"},
    {"Chinese (Simplified)", "简体中文"},
    {"French (France)", "Français"},
    {"Japanese", "日本語"},
    {"Spanish (Spain)", "Español"},
    {"Russian", "Русский"},
    {"Portuguese (Brazil)", "Português (Brasil)"},
    {"Portuguese (Portugal)", "Português"},
    {"Chinese (Traditional)", "繁體中文"},
    {"Korean", "한국어"},
    {"polish", "Polski"},
    {"Turkish", "Türkçe"},
    {"Swedish", "Svenska"},
    {"finnish", "Suomi"},
    {"thai", "ไทย"},
    {"vie", "Tiếng Việt"},
};

}  // namespace

REGISTER_COMPONENT(PickableButtonLanguages);

void PickableButtonLanguages::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("job", job);
}

std::string_view PickableButtonLanguages::OwnName(std::string_view language) {
    for (const LanguageEntry& entry : Languages)
        if (entry.name == language) return entry.ownName;
    return {};
}

std::string_view PickableButtonLanguages::Language() const {
    return Languages[ToInt(job)].name;
}

void PickableButtonLanguages::OnStart() {
    PickableButton::OnStart();
    if (!Contains(Localization::Languages(), Language())) return GetObject().SetActive(false);
    buttonText->SetText(Languages[ToInt(job)].ownName);
}

void PickableButtonLanguages::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    const std::string before = Localization::CurrentLanguage();
    Localization::SetCurrentLanguage(Language());
    // Compares what is now current, not what was asked for, so picking the same language again
    // sends nothing.
    if (Localization::CurrentLanguage() != before)
        GameEventManager::SendEvent(LanguageChangeEvent{Localization::CurrentLanguage()});
}

}  // namespace brambleton
