/*
 * Finds the fitted font size by putting the text into the label for a moment and reading the
 * result.
 */
#include "game/core/display/text_helpers.h"

#include "engine/system/log.h"
#include "engine/system/scope_exit.h"
#include "engine/ui/label.h"

namespace brambleton {

int Util_Text::GetBestFitFontSize(Label& label, std::optional<std::string_view> text) {
    if (!label.BestFit()) {
        Log::Error("Error: Best fit is disabled on {}!", label.GetObject().Name());
        return FloorToInt(label.FontSize());
    }
    // Runs after the return value is computed, so the size belongs to the trial text and the label
    // still gets its old text back.
    ScopeExit restore([&label, shown = label.Text()] { label.SetText(shown); });
    if (text) label.SetText(*text);
    return FloorToInt(label.ShownFontSize());
}

}  // namespace brambleton
