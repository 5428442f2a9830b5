/*
 * Flies a rock along its own up direction at a fixed speed until it drops below yMin, where it
 * destroys itself. Speed, yMin, size and rotation must be set before it becomes active, since the
 * size picks both the art shown and the names of its sounds.
 */
#include "game/scenery/doomsday/doomsday_meteor.h"

#include "engine/audio/audio.h"
#include "game/core/state/game_state.h"

namespace brambleton {

REGISTER_COMPONENT(DoomsdayMeteor);

void DoomsdayMeteor::Describe(Fields& fields) {
    fields.Optional("speed", speed);
    fields.Optional("yMin", yMin);
    fields.Optional("size", size);
    fields.Optional("sizedArt", sizedArt);
    fields.Operation<&DoomsdayMeteor::OnScreenMeteorSound>("OnScreenMeteorSound");
}

std::string DoomsdayMeteor::GetMeteorSizeString() const {
    switch (size) {
        case MeteorSizes::ExtraSmall: return "ExtraSmall";
        case MeteorSizes::Small: return "Small";
        case MeteorSizes::Large: return "Large";
        case MeteorSizes::ExtraLarge: return "ExtraLarge";
        // Any value without a case of its own also reads as Medium.
        default: return "Medium";
    }
}

void DoomsdayMeteor::StartMeteorSound() {
    Audio::Post("ENV_DoomsdayMeteor_In_" + GetMeteorSizeString(), GetObject());
}

void DoomsdayMeteor::OnScreenMeteorSound() {
    Audio::Post("BRT_ENV_Doomsday_Meteor_" + GetMeteorSizeString() + "_OnScreen", GetObject());
}

void DoomsdayMeteor::OnStart() {
    // The shower sets the size between making the rock and letting it fall.
    const int known = static_cast<int>(size) - 1;
    // Size 1 shows entry 0 and size 5 entry 4; a size with no art falls back to entry 2.
    const int shown = known >= 0 && known < static_cast<int>(sizedArt.size()) ? known : 2;
    for (int i = 0; i < static_cast<int>(sizedArt.size()); ++i) {
        if (sizedArt[i]) sizedArt[i]->SetActive(i == shown);
    }
}

void DoomsdayMeteor::OnStep() {
    if (GameState::GetInstance().Paused) return;
    Object& object = GetObject();
    object.SetPosition(object.Position() + object.Up() * speed * Time::StepLength);
    if (object.Position().y < yMin) object.Destroy();
}

// Also heard when the shower is stopped and removes rocks still in flight.
void DoomsdayMeteor::OnDestroy() {
    Audio::Post("ENV_DoomsdayMeteor_Out_" + GetMeteorSizeString(), GetObject());
}

}  // namespace brambleton
