#include "game/input/hints/cursor_control_hints.h"

#include "engine/system/containers.h"
#include "engine/system/enum_names.h"
#include "engine/system/log.h"
#include "game/input/hints/cursor_control_hint_button.h"

namespace brambleton {

REGISTER_COMPONENT(CursorControlHints);

void CursorControlHints::Describe(Fields& fields) {
    fields.Required("hintButtons", hintButtons);
    fields.Optional("altHintButtons", altHintButtons);
}

void CursorControlHints::Validate() const {
    OrderedSet<Button> seen;
    for (const Ref<CursorControlHintButton>& entry : hintButtons) {
        if (!seen.insert(entry->button)) throw std::runtime_error("two hints for " + EnumName(entry->button));
    }
}

void CursorControlHints::HideAll(std::span<const Ref<CursorControlHintButton>> spared) {
    for (const auto* row : {&hintButtons, &altHintButtons}) {
        for (const Ref<CursorControlHintButton>& entry : *row) {
            if (entry && !Contains(spared, entry)) entry->SetVisible(false, {}, false);
        }
    }
}

void CursorControlHints::SetButtonVisible(Button button, bool visible, std::string_view textKey) {
    SetButtonVisibleReturn(button, visible, textKey, false);
}

Ref<CursorControlHintButton> CursorControlHints::SetButtonVisibleReturn(Button button, bool visible,
                                                                        std::string_view textKey, bool highlighted) {
    for (const Ref<CursorControlHintButton>& entry : hintButtons) {
        if (!entry || entry->button != button) continue;
        entry->SetVisible(visible, textKey, highlighted);
        return entry;
    }
    Log::Error("Could not find button {} in buttonMap", EnumName(button));
    return nullptr;
}

}  // namespace brambleton
