/*
 * Draws strings as rows of sprites, one picture for each character code. OnCreate fills the table
 * from the two content lists, and DrawString then builds one object per string, with its glyphs as
 * children, under a container that all fonts share.
 */
#include "game/menus/widgets/sprite_font.h"

#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "game/pieces/collision/child_destroyer.h"

namespace brambleton {

REGISTER_COMPONENT(SpriteFont);

void SpriteFont::Describe(Fields& fields) {
    fields.Optional("CharacterWidth", CharacterWidth);
    fields.Optional("characters", characters);
    fields.Optional("images", images);
}

void SpriteFont::OnCreate() {
    // Stops at the shorter list. The cast keeps codes above 127 from becoming negative indices
    // where char is signed.
    for (size_t i = 0; i < characters.size() && i < images.size(); ++i)
        ASCII[static_cast<unsigned char>(characters[i])] = images[i];
}

Object& SpriteFont::TextContainer() {
    if (!textContainer) {
        textContainer = Object::Create("Text Container", nullptr);
        textContainer->Add<ChildDestroyer>();
    }
    return *textContainer;
}

void SpriteFont::DrawString(const std::string& text, Vec3 position, Vec3 scale, Align alignment, Color color,
                            const std::string& sortingLayer) {
    Ref<Object> line = Object::Create(text, &TextContainer());
    const float width = scale.x * CharacterWidth;
    const float length = static_cast<float>(text.size());
    // startX is the first glyph's position. For four characters of width 2, RIGHT moves it left by
    // 8 and CENTER by 4.
    float startX = position.x;
    if (alignment == Align::RIGHT) startX -= width * length;
    if (alignment == Align::CENTER) startX -= 0.5f * width * length;
    const SortingLayer layer = SortingLayer::Named(sortingLayer);

    for (size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        // A character without a picture still takes up its width, because positions come from i.
        if (!ASCII[code]) continue;
        Ref<Object> glyph = Object::Create(std::string("_") + text[i], line.Get());
        glyph->SetLayer(GetObject().Layer());
        glyph->SetPosition(Vec3(startX + width * static_cast<float>(i), position.y, position.z));
        glyph->SetLocalScale(scale);
        Ref<Sprite> sprite = glyph->Add<Sprite>();
        sprite->image = ASCII[code];
        sprite->sortingLayer = layer;
        sprite->color = color;
    }
}

}  // namespace brambleton
