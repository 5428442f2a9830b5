#pragma once

#include <string>
#include <string_view>

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/input/hints/cursor_hint.h"

namespace brambleton {

class Label;
class UiImage;

/// One line of `CursorControlHints`: a glyph and a label.
class CursorControlHintButton : public Component {
public:
    /// Before the panel, which hides it.
    static constexpr int HookPriority = -1;

    void Describe(Fields& fields) override;

    /// Touches only what has changed. An empty term leaves the label as it is.
    void SetVisible(bool visible, std::string_view textKey, bool highlighted);

    const Label& Text() const { return *buttonText; }

    CursorHint button{};

private:
    void OnCreate() override;

    Ref<Label> buttonText;
    Color highlightImageColor = Color::White;
    Color highlightTextColor = Color::White;

    Ref<UiImage> image;
    Color DefaultImageColor = Color::White;
    Color DefaultTextColor = Color::White;
    bool highlightCache = false;
    std::string stringCache;
};

}  // namespace brambleton
