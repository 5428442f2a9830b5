#pragma once

#include <string>
#include <vector>

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "game/core/types/glyph_set.h"
#include "game/input/input_key.h"

namespace brambleton {

class Controller;
class MultiControllerButton;

/// Knows the glyphs of every kind of controller, and takes the prompts that are nobody's in particular through the
/// kinds that are present, one after the other.
class MultiControllerUIManager : public Component {
public:
    using ControllerType = GlyphSet;

    void Describe(Fields& fields) override;

    /// Makes it on first use. It outlasts scenes.
    static MultiControllerUIManager& Instance();

    static GlyphSet GetControllerType(const Controller* controller);

    /// Both depend on whether the main player uses a touch screen.
    static GlyphSet DefaultPlatformController();
    static bool PlatformHasKeyboard();

    // The controllers that are present. A free one serves no player; the touch screen does not count.

    static bool ControllerOfTypeFree(GlyphSet set);
    static bool ControllerOfTypeConnected(bool inUse, GlyphSet set);
    static bool KeyboardAlreadyAssigned();
    static bool ShouldShowAllConnectedControllers();

    static std::vector<GlyphSet> GetAllowedControllerTypes(bool isJoinIndicator);
    static GlyphSet GetNextControllerType(GlyphSet current, bool isJoinIndicator);

    void UpdateButton(MultiControllerButton& button) const;
    static bool ButtonNeedsUpdate(const MultiControllerButton& button, GlyphSet set);

private:
    struct Glyph {
        Image sprite;
        std::string label;
    };

    /// The buttons for accept, back, sprint, inventory, rotate left and rotate right.
    struct PadArt {
        std::vector<GlyphSet> sets;
        std::vector<Image> buttons;
        Image stick;  ///< What steers: shown for the four directions, where a pad has no button to show.

        void Describe(Fields& fields);
    };

    void OnCreate() override;
    void OnUpdate() override;

    float CycleAlpha() const;
    Glyph PadGlyph(GlyphSet set, InputKey key) const;
    Glyph KeyboardGlyph(GlyphSet set, InputKey key, bool preferMouseButtons) const;

    static inline Ref<MultiControllerUIManager> instance;

    float switchDelaySeconds = 1;
    float fadeDuration = 0.1f;  ///< A fraction of the delay.
    Image KeyboardKeySprite, KeyboardSpacebarSprite, KeyboardAltSprite, KeyboardReturnSprite, KeyboardShiftSprite;
    Image MouseLeftButton, MouseRightButton;
    std::vector<PadArt> pads;

    GlyphSet currentControllerTypeRegular = GlyphSet::KeyboardAndMouse;
    GlyphSet currentControllerTypeJoinIndicator = GlyphSet::KeyboardAndMouse;
    float switchTimer = 0;
};

}  // namespace brambleton
