#pragma once

#include <string>

#include "engine/scene/objects/component.h"
#include "game/core/point_block.h"

namespace brambleton {

class Animator;
class Label;
class UiImage;

/// One point record drawn on a bar of the points graph. Its template's point type decides how wide it is.
class ScorePiece : public Component {
public:
    void Describe(Fields& fields) override;

    /// Makes the image `width` points wide at `sizeFactor` units a point, with the label just past its end.
    void setImageWidth(float sizeFactor);
    void animate();

    float Width() const { return width; }
    Ref<Label> Text() const { return text; }
    Ref<UiImage> PieceImage() const { return pieceImage; }

    PointBlock::pointBlockType pointBlockType = PointBlockType::win;
    Ref<ScorePiece> suicideblock;  ///< Goes with this one.

private:
    void OnCreate() override;

    Ref<UiImage> pieceImage;
    Ref<Animator> animator;
    Ref<Label> text;
    float width = 0;  ///< In points.
    std::string SFXEventName;
    float textPadding = 5;
};

}  // namespace brambleton
