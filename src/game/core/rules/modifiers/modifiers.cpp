/*
 * Turns the modifier selections into the numbers and flags that play reads. A typical getter
 * follows one path: InEffect replaces the selection with 0 while modifiers are not applied, and
 * Pick then looks it up in an authored table whose first entry is the normal value. Ratios divide
 * by that first entry, so normal comes out as 1. The getters notify nobody, so
 * OnModifiersDynamicChange has to push changed selections out to the characters, the time scale
 * and the sound.
 */
#include "game/core/rules/modifiers/modifiers.h"

#include "engine/audio/audio.h"
#include "engine/scene/frame/time.h"
#include "engine/system/containers.h"
#include "engine/system/text/enum_names.h"
#include "game/core/levels/level_table.h"
#include "game/core/rules/modifiers/mod_source.h"
#include "game/core/rules/rule_scene.h"

namespace brambleton {

namespace {

// Indexed by CharacterSizeMode, so the order has to follow that of CharacterScales.
constexpr std::array SizeAudioStates{"Normal", "Way_Tiny", "Tiny", "Big", "Way_Big", "Huge"};

/// A selection may come from a peer, so it is not trusted to lie inside the table.
template <class Value>
const Value& Pick(const std::vector<Value>& table, int selection) {
    // With five entries, a selection of 9 gives entry 4 and one of -3 gives entry 0. The table
    // must hold at least one entry, or there is no index to clamp to.
    return table[std::clamp(selection, 0, Count(table) - 1)];
}

bool IsAnyOf(int selection, auto first, auto second) {
    return selection == ToInt(first) || selection == ToInt(second);
}

}  // namespace

const ModSource& Modifiers::DefaultModSource() {
    static constexpr ModSource defaults;
    return defaults;
}

bool Modifiers::IsNonDefault() const {
    return !DefaultModSource().IsCurrentlyApplied();
}

void Modifiers::OnModifiersDynamicChange() {
    IRuleScene* session = IRuleScene::Session();
    if (!session) return;

    if (session->InTreehouse()) {
        // Comes before the refresh and GameSpeed, because the getters go through modsApplied and
        // would otherwise still answer for the old preview setting. The match branch leaves the
        // flag as it is.
        modsApplied = modsPreview;
        session->RefreshTreehouseCharacters();
        Time::SetScale(GameSpeed());
    }
    if (session->InMatch()) {
        session->RefreshAllCharacters();
        Time::SetScale(GameSpeed());
    }
    Audio::Post(Pick(RateOfFireAudioEventStrings, RateOfFireMode), session->SessionObject());
}

float Modifiers::Gravity() const {
    return Pick(GravityValues, InEffect(GravityMode));
}

// With a normal gravity of 20 and a selected one of 10 this is 0.5. The first table entry is the
// divisor, so it must not be zero.
float Modifiers::GravityScale() const {
    return Gravity() / GravityValues.front();
}

float Modifiers::JumpSpeed() const {
    return Pick(JumpSpeedValues, InEffect(JumpSpeedMode));
}

float Modifiers::SprintSpeed() const {
    return Pick(SprintModifiers, InEffect(SprintSpeedMode));
}

// Grows with the jump and shrinks with gravity. The sprint selection cancels out, since
// SprintSpeed is divided by its own ratio: with a normal sprint of 10 and a selected one of 15, 15
// / 1.5 is 10 again. At normal size, a jump ratio of 2 and a gravity ratio of 0.5 then give 10 * 2
// / 0.5 = 40.
float Modifiers::WallJumpHorizontalPush() const {
    float jumpScale = JumpSpeed() / JumpSpeedValues.front();
    float sprintScale = SprintSpeed() / SprintModifiers.front();
    return SprintSpeed() * CharacterSizeSpeedMultiplier() * jumpScale / (GravityScale() * sprintScale);
}

float Modifiers::WallJumpVerticalPush() const {
    return JumpSpeed() * CharacterSizeSpeedMultiplier();
}

int Modifiers::MaxAirJumps() const {
    return Pick(MultiJumpValues, InEffect(MultiJumpMode));
}

bool Modifiers::InvisibleWhenMoving() const {
    return IsAnyOf(InEffect(invisibilityMode), InvisibilityModes::WhenMoving, InvisibilityModes::Always);
}

bool Modifiers::InvisibleWhenStationary() const {
    return IsAnyOf(InEffect(invisibilityMode), InvisibilityModes::WhenStationary, InvisibilityModes::Always);
}

// The selection is cast as it stands, without the clamp that Pick gives the table lookups.
PostDeathBehaviors Modifiers::PostDeathBehavior() const {
    return static_cast<PostDeathBehaviors>(InEffect(PostDeathBehaviorMode));
}

float Modifiers::CharacterScale() const {
    return Pick(CharacterScales, InEffect(CharacterSizeMode));
}

float Modifiers::CharacterRelativeScale() const {
    return CharacterScale() / CharacterScales.front();
}

float Modifiers::CharacterSizeSpeedMultiplier() const {
    return Pick(CharacterSizeSpeedScales, InEffect(CharacterSizeMode));
}

float Modifiers::CharacterSizeZoomMultiplier() const {
    return Pick(CharacterSizeZoomMultipliers, InEffect(CharacterSizeMode));
}

float Modifiers::CharacterLightCellTriggerRadiusMultiplier() const {
    return Pick(CharacterLightCellTriggerRadiusMultipliers, InEffect(CharacterSizeMode));
}

const char* Modifiers::CharacterScaleAudioStateString() const {
    int mode = InEffect(CharacterSizeMode);
    // A mode outside the names falls back to "Normal", not to the nearest name as Pick would.
    return SizeAudioStates[IsValidIndex(SizeAudioStates, mode) ? mode : 0];
}

float Modifiers::GameSpeed() const {
    const IRuleScene* session = IRuleScene::Session();
    if (!session) return GameSpeedValues.front();
    // Outside a match the selected speed holds throughout. In a match any phase other than PLAY
    // takes entry 0.
    bool running = !session->InMatch() || session->MatchNextPhase() == GamePhase::PLAY;
    return Pick(GameSpeedValues, running ? InEffect(GameSpeedMode) : 0);
}

float Modifiers::PlatformMoveSpeed() const {
    return Pick(PlatformMoveSpeedValues, InEffect(PlatformSpeedMode));
}

float Modifiers::RotatorSpeed() const {
    return Pick(RotatorSpeedValues, InEffect(PlatformSpeedMode));
}

float Modifiers::RateOfFire() const {
    return Pick(RateOfFireValues, InEffect(RateOfFireMode));
}

float Modifiers::ProjectileSpeed() const {
    return Pick(ProjectileSpeedValues, InEffect(ProjectileSpeedMode));
}

// Reads the selection without InEffect, so ask ProjectilesExplode first whether explosions are on
// at all.
float Modifiers::ProjectileExplosionScale() const {
    return Pick(ProjectileExplosionScales, ProjectileExplosionMode);
}

CameraFlipModes Modifiers::CameraFlipping() const {
    return static_cast<CameraFlipModes>(InEffect(CameraFlipMode));
}

bool Modifiers::CameraFlippedOnX() const {
    return IsAnyOf(InEffect(CameraFlipMode), CameraFlipModes::FlipX, CameraFlipModes::FlipXY);
}

bool Modifiers::CameraFlippedOnY() const {
    return IsAnyOf(InEffect(CameraFlipMode), CameraFlipModes::FlipY, CameraFlipModes::FlipXY);
}

// Also skips InEffect, which lets the modifier list show the delay of a selection that is not
// applied yet.
int Modifiers::DoomsdayMeteorsDelay() const {
    return Pick(DoomsdayModifierTimes, DoomsdayMeteorsMode);
}

int Modifiers::DoomsdayLavaDelay() const {
    return Pick(DoomsdayModifierTimes, DoomsdayLavaMode);
}

const Modifiers::PerLevelLavaSettings* Modifiers::FindLavaSettingsForLevel(LevelName level) const {
    const LevelEntry* entry = FindBuiltInLevel(level);
    // Points into the level's own entry, so the caller does not own the result.
    return entry && entry->lava ? &*entry->lava : nullptr;
}

}  // namespace brambleton
