/*
 * Puts the modifier selections into translated words. GetCurrentModifierListString decides whether
 * the selections count, and ListSelections then walks them in display order and adds a line for
 * each one that is not normal. The Get...ValueString functions name a single mode: each holds a
 * list of terms in which the mode is the position, so the order of terms must match the enums in
 * modifier_modes.h and the authored tables. Nothing here changes a modifier.
 */
#include "engine/assets/localization.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/rule_list_builder.h"
#include "game/core/rules/rule_scene.h"

namespace brambleton {

namespace {

using Localization::Translate;

// Reads the raw selections rather than the getters, which would report normal values while
// modifiers are not applied and leave a forced list without its lines. The order of the calls is
// the order of the lines.
void ListSelections(const Modifiers& mods, RuleListBuilder& list) {
    auto addMode = [&](std::string_view term, int mode, std::string (*nameOf)(int)) {
        // Mode 0 is normal for every table, so it gets no line.
        if (mode != 0) list.Add(term, nameOf(mode));
    };
    auto addFlag = [&](std::string_view term, bool flag, std::string_view valueTerm = "") {
        if (flag) list.Add(term, Translate(valueTerm));
    };
    // Takes the delay as an argument because the text shows seconds, while the mode is only a
    // position in DoomsdayModifierTimes.
    auto addDoomsday = [&](std::string_view term, int mode, int delay) {
        if (mode != 0) list.Add(term, Modifiers::GetDoomsdayMeteorsValueString(mode, delay));
    };
    // Five modifiers share this one set of speed names, so their tables must all run normal,
    // slowest, slower, faster, fastest.
    constexpr auto speedName = Modifiers::GetSprintSpeedValueString;

    addMode("Modifiers/Gravity", mods.GravityMode, Modifiers::GetGravityValueString);
    addMode("Modifiers/Jump Strength", mods.JumpSpeedMode, Modifiers::GetJumpSpeedValueString);
    addMode("Modifiers/MultiJump", mods.MultiJumpMode, Modifiers::GetMultiJumpValueString);
    addFlag("Modifiers/PlayersCollide", mods.playerPlayerCollisions);
    // The flag says that wall jumps are disabled while the term names the wall jumps themselves,
    // hence "Off" for a flag that is set.
    addFlag("Modifiers/Walljumps", mods.wallJumpsDisabled, "RuleBook/Off");
    addMode("Modifiers/SprintSpeed", mods.SprintSpeedMode, speedName);
    addMode("Modifiers/GameSpeed", mods.GameSpeedMode, speedName);
    addFlag("Modifiers/Frictionless", mods.frictionless, "RuleBook/On");
    addMode("Modifiers/PostDeathBehaviour", mods.PostDeathBehaviorMode, Modifiers::GetPostDeathBehaviorValueString);
    addMode("Modifiers/CharacterSize", mods.CharacterSizeMode, Modifiers::GetCharacterSizeValueString);
    addFlag("Modifiers/JetPacksExclamation", mods.jetpackMode);
    addMode("Modifiers/Invisible", mods.invisibilityMode, Modifiers::GetInvisibilityModeValueString);
    addFlag("Modifiers/DanceInvincibility", mods.danceInvincibility);
    addFlag("Modifiers/MirrorControls", mods.mirrorControls);
    addMode("Modifiers/MoveBlockSpeed", mods.PlatformSpeedMode, speedName);
    addMode("Modifiers/ProjectileRateOfFire", mods.RateOfFireMode, speedName);
    addMode("Modifiers/ProjectileSpeed", mods.ProjectileSpeedMode, speedName);
    addMode("Modifiers/ProjectileExplosions", mods.ProjectileExplosionMode,
            Modifiers::GetProjectileExplosionValueString);
    addMode("Modifiers/MirrorLevel", mods.CameraFlipMode, Modifiers::GetCameraFlipValueString);
    addDoomsday("Modifiers/DoomsdayMeteors", mods.DoomsdayMeteorsMode, mods.DoomsdayMeteorsDelay());
    addDoomsday("Modifiers/DoomsdayLava", mods.DoomsdayLavaMode, mods.DoomsdayLavaDelay());
}

}  // namespace

std::string Modifiers::GetCurrentModifierListString(bool forceModsApplied) const {
    RuleListBuilder list;
    if (forceModsApplied || ModsApplied()) ListSelections(*this, list);

    // The preview line does not depend on any selection, so in the treehouse it is added even when
    // no modifier is chosen.
    const IRuleScene* session = IRuleScene::Session();
    if (session && session->InTreehouse()) {
        list.Add("Modifiers/PreviewInTreehouse", GetOnOffValueString(modsPreview));
    }
    return list.Text().empty() ? Translate("Modifiers/None") : list.Text();
}

std::string Modifiers::GetGravityValueString(int mode) {
    return TranslateChoice(mode, {"Modifiers/Normal", "Modifiers/Low", "Modifiers/High"});
}

// The order is that of the selections, not of strength: 3 is the tiny hop, although 2 is the high
// jump. JumpSpeedValues has to follow it.
std::string Modifiers::GetJumpSpeedValueString(int mode) {
    return TranslateChoice(mode,
                           {"Modifiers/JumpNormal", "Modifiers/JumpLow", "Modifiers/JumpHigh", "Modifiers/Tiny Hop"});
}

std::string Modifiers::GetSprintSpeedValueString(int mode) {
    return TranslateChoice(mode, {"Modifiers/SpeedNormal", "Modifiers/Slowest", "Modifiers/Slower", "Modifiers/Faster",
                                  "Modifiers/Fastest"});
}

// Position 0 reads as off rather than normal. MaxAirJumps takes its count from MultiJumpValues at
// the same position, so the two have to agree.
std::string Modifiers::GetMultiJumpValueString(int mode) {
    return TranslateChoice(mode, {"RuleBook/Off", "Modifiers/Double", "Modifiers/Triple", "Modifiers/Unlimited"});
}

std::string Modifiers::GetProjectileExplosionValueString(int mode) {
    return TranslateChoice(mode,
                           {"RuleBook/Off", "Modifiers/Small", "Modifiers/Medium", "Modifiers/Big", "Modifiers/Huge"});
}

std::string Modifiers::GetCharacterSizeValueString(int mode) {
    return TranslateChoice(mode,
                           {"Modifiers/CharacterSizeNormal", "Modifiers/CharacterWayTiny", "Modifiers/CharacterTiny",
                            "Modifiers/CharacterBig", "Modifiers/CharacterHuge", "Modifiers/CharacterHuge"});
}

std::string Modifiers::GetInvisibilityModeValueString(int mode) {
    return TranslateChoice(mode,
                           {"RuleBook/Off", "Modifiers/WhenMoving", "Modifiers/WhenStationary", "RuleBook/Always"});
}

std::string Modifiers::GetPostDeathBehaviorValueString(int mode) {
    return TranslateChoice(mode, {"RuleBook/Off", "Modifiers/Agony", "Modifiers/Ghost", "Modifiers/Zombie"});
}

// Left-right stands for FlipX and up-down for FlipY, in the order of CameraFlipModes.
std::string Modifiers::GetCameraFlipValueString(int mode) {
    return TranslateChoice(mode,
                           {"RuleBook/Off", "Modifiers/FlipLeftRight", "Modifiers/FlipUpDown", "Modifiers/FlipBoth"});
}

// The mode only decides between off and on; the number shown is the delay. Mode 2 with a delay of
// 30 gives "30" followed by the translated abbreviation for seconds and the translated word for
// delay.
std::string Modifiers::GetDoomsdayMeteorsValueString(int mode, int delay) {
    if (mode == 0) return Translate("RuleBook/Off");
    return fmt::format("{} {} {}", delay, Translate("RuleBook/secondsAbbreviation"), Translate("RuleBook/Delay"));
}

std::string Modifiers::GetDoomsdayLavaValueString(int mode, int delay) {
    // The wording names no hazard, so lava can share that of the meteors.
    return GetDoomsdayMeteorsValueString(mode, delay);
}

std::string Modifiers::GetOnOffValueString(bool onOff) {
    return Translate(onOff ? "RuleBook/On" : "RuleBook/Off");
}

}  // namespace brambleton
