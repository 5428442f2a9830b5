/*
 * Switches a message, a button and a background on and off together; all three are declared as
 * required fields, so `SetShown` uses them without a null check.
 */
#include "game/input/hints/xbox_reconnect_prompt.h"

#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/input/glyphs/multi_controller_button.h"

namespace brambleton {

REGISTER_COMPONENT(XboxReconnectPrompt);

void XboxReconnectPrompt::Describe(Fields& fields) {
    fields.Required("Message", Message);
    fields.Required("Button", Button);
    fields.Required("Background", Background);
}

void XboxReconnectPrompt::SetShown(bool shown) {
    Message->SetEnabled(shown);
    Background->SetEnabled(shown);
    Button->SetHidden(!shown);
}

}  // namespace brambleton
