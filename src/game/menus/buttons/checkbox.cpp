#include "game/menus/buttons/checkbox.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "engine/system/math/random.h"

namespace brambleton {

REGISTER_COMPONENT(Checkbox);

void Checkbox::Describe(Fields& fields) {
    fields.Required("Boxes", Boxes);
    fields.Required("Checks", Checks);
    fields.Required("check", check);
    fields.Optional("checkAnim", checkAnim);
}

void Checkbox::OnCreate() {
    Find<Sprite>()->image = Random().Pick(Boxes);
    check->image = Random().Pick(Checks);
    check->SetEnabled(false);
}

void Checkbox::SetChecked(bool checked) {
    check->SetEnabled(checked);
    if (checkAnim && checked) {
        if (!checkd) Audio::Post("UI_InGame_PointAwarded", GetObject());
        checkAnim->SetTrigger("Check");
    }
    checkd = checked;
}

void Checkbox::Show() {
    Find<Sprite>()->SetEnabled(true);
    check->SetEnabled(checkd);
}

void Checkbox::Hide() {
    Find<Sprite>()->SetEnabled(false);
    check->SetEnabled(false);
}

}  // namespace brambleton
