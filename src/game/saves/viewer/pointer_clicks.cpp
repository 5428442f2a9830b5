/*
 * Polls the two mouse buttons on each update and passes a press to a click handler on the topmost
 * graphic under the pointer, or on one of its parents.
 */
#include "game/saves/viewer/pointer_clicks.h"

#include "engine/input/mouse.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace brambleton {

REGISTER_COMPONENT(PointerClicks);

void PointerClicks::OnUpdate() {
    using Button = IPointerClickHandler::Button;
    for (const auto& [key, button] :
         {std::pair{KeyCode::MouseLeft, Button::Primary}, std::pair{KeyCode::MouseRight, Button::Secondary}}) {
        if (!Keyboard::WentDown(key)) continue;
        // Looked up per button: both going down in one update give two calls, primary first.
        const Ref<Graphic> hit = Canvas::TopmostAt(Mouse::Position());
        if (!hit) continue;
        if (IPointerClickHandler* handler = hit->FindInParents<IPointerClickHandler>()) handler->OnPointerClick(button);
    }
}

}  // namespace brambleton
