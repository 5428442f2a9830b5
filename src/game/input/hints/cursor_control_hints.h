#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/objects/component.h"
#include "game/input/hints/cursor_hint.h"

namespace brambleton {

class Camera;
class CursorControlHintButton;

/// The panel beside the placement cursor that says what the buttons do. It is cheap to set afresh in every frame.
class CursorControlHints : public Component {
public:
    using Button = CursorHint;

    void Describe(Fields& fields) override;
    void Validate() const override;

    void HideAll(std::span<const Ref<CursorControlHintButton>> spared = {});

    /// `textKey` is a term; an empty one leaves the label as it is.
    void SetButtonVisible(Button button, bool visible, std::string_view textKey = {});

    /// Gives the entry; empty, with an error, if the panel has none for that action.
    Ref<CursorControlHintButton> SetButtonVisibleReturn(Button button, bool visible, std::string_view textKey,
                                                        bool highlighted);

    /// Moves the panel over to the left of its cursor while on the right it would run past the edge of the view, and
    /// back once there is room again. Call it after the lines to show have been chosen.
    void KeepInView(const Camera& view);

private:
    void OnCreate() override;

    /// The right end of the widest line shown, in the world; the panel's own place when none is.
    float ShownRight() const;

    std::vector<Ref<CursorControlHintButton>> hintButtons;
    std::vector<Ref<CursorControlHintButton>> altHintButtons;  ///< Only ever hidden from here.
    Vec3 rightOfCursor{};  ///< Where the template puts the panel, in the cursor's space.
    bool leftOfCursor = false;
};

}  // namespace brambleton
