#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sorting_layer.h"
#include "engine/scene/component.h"
#include "engine/system/color.h"

namespace brambleton {

/// A font drawn with one picture for each character. A string that it draws lasts one frame, so draw it every frame.
class SpriteFont : public Component {
public:
    enum class Align { LEFT, CENTER, RIGHT };

    void Describe(Fields& fields) override;

    void DrawString(const std::string& text, Vec3 position, Vec3 scale = Vec3(1), Align alignment = Align::LEFT,
                    Color color = Color::White, const std::string& sortingLayer = "Default");

    std::array<Image, 256> ASCII;  ///< By character code; an empty one draws nothing.
    float CharacterWidth = 1;

private:
    void OnCreate() override;

    static Object& TextContainer();

    /// Content gives the pictures as a list, with the characters that they stand for in the same order.
    std::string characters;
    std::vector<Image> images;

    static inline Ref<Object> textContainer;
};

}  // namespace brambleton
