#pragma once

#include <optional>
#include <string>

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "game/core/types/glyph_set.h"
#include "game/input/input_key.h"

namespace brambleton {

class CanvasGroup;
class Controller;
class Label;
class UiImage;

/// The picture of the button that stands for one logical key. Left alone, it cycles through the controllers that are
/// present. Content uses the template "input/glyph".
class MultiControllerButton : public Component {
public:
    void Describe(Fields& fields) override;

    bool Hidden() const { return hidden; }
    void SetHidden(bool hide);

    /// Has it drawn afresh in the next frame, as is needed after a key is bound anew.
    void MarkDirty() { drawn.reset(); }

    /// Shows only this controller's glyphs from now on; null goes back to the cycle.
    void ForceController(const Controller* controller);

    /// The mouse's buttons for accept and back where they are preferred, unless the glyph belongs to a player who is
    /// using the keys and not the mouse: a prompt shows what its reader presses.
    bool ShowsMouseButtons() const;
    void SetImageSprite(const Image& sprite);

    InputKey inputKey = InputKey::Accept;
    bool forceControllerType = false;
    GlyphSet forcedControllerType{};
    bool preferMouseButtons = false;  ///< For accept and back; see `ShowsMouseButtons`.
    bool isJoinIndicator = false;     ///< It speaks to those who have not joined yet.

    Ref<UiImage> buttonImage;
    Ref<UiImage> buttonBackgroundImage;
    Ref<Label> buttonText;
    Ref<CanvasGroup> canvasGroup;

private:
    friend class MultiControllerUIManager;

    struct Drawn {
        InputKey key;
        GlyphSet set;
        bool mouse;

        bool operator==(const Drawn&) const = default;
    };

    void OnUpdate() override;

    /// An empty label is switched off.
    void Show(const Image& sprite, const std::string& label);

    bool hidden = false;
    std::optional<Drawn> drawn;
    Ref<Controller> forcedController;  ///< The player's, when it was forced to one.
};

}  // namespace brambleton
