/*
 * Turns one point record into a strip whose length is its point value times a scale given by the
 * caller. Creation finds the parts and reads the value from the game settings, so sizing has to
 * come after it.
 */
#include "game/hud/scoreboards/score_piece.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

REGISTER_COMPONENT(ScorePiece);

void ScorePiece::Describe(Fields& fields) {
    fields.Optional("pointBlockType", pointBlockType);
    fields.Optional("SFXEventName", SFXEventName);
    fields.Optional("textPadding", textPadding);
}

void ScorePiece::OnCreate() {
    pieceImage = Find<UiImage>();
    animator = Find<Animator>();
    text = FindInChildren<Label>(Inactive::Include);
    // The label takes the image's colour once, here; a later change of the image's colour does not
    // reach it.
    if (text && pieceImage) text->color = pieceImage->color;
    width = static_cast<float>(GameSettings::GetInstance().PointTypeValue(pointBlockType));
}

void ScorePiece::setImageWidth(float sizeFactor) {
    // A point type with a negative value still gets a positive length: -2 points at 30 units a
    // point gives 60, and with the default padding of 5 the label sits at x = 65.
    const float shown = std::abs(width) * sizeFactor;
    UiRect::Of(GetObject()).SetWidth(shown);
    if (!text) return;
    Object& label = text->GetObject();
    const Vec3 at = label.LocalPosition();
    label.SetLocalPosition(Vec3(shown + textPadding, at.y, at.z));
}

void ScorePiece::animate() {
    if (animator) animator->SetTrigger("TurnOn");
    if (!SFXEventName.empty()) Audio::Post(SFXEventName, GetObject());
}

}  // namespace brambleton
