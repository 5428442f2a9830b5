#pragma once

namespace pugi {
class xml_node;
}

namespace brambleton {

class Fields;

/// A portable copy of the modifier selections, as presets and saved levels hold them. A new one modifies nothing.
struct ModSource {
    int GravityMode = 0;
    int JumpSpeedMode = 0;
    bool WallJumpsDisabled = false;
    bool WallSlidesDisabled = false;
    int SprintSpeedMode = 0;
    int GameSpeedMode = 0;
    bool DanceInvincibility = false;
    int InvisibilityMode = 0;
    bool MirrorControls = false;
    int PlatformSpeedMode = 0;
    int RateOfFireMode = 0;
    int MultiJumpMode = 0;
    int ProjectileExplosionMode = 0;
    int CharacterSizeMode = 0;
    bool JetpackMode = false;
    int PostDeathBehaviorMode = 0;
    int CameraFlipMode = 0;
    int DoomsdayMeteorsMode = 0;
    int DoomsdayLavaMode = 0;
    bool PlayerPlayerCollisions = false;
    int ProjectileSpeedMode = 0;
    bool PreviewModsInTreehouse = false;
    bool ForceLobbyModifiers = false;
    bool Frictionless = false;

    void Describe(Fields& fields);

    void ReadFromModSettings();

    /// The treehouse settings are `PreviewModsInTreehouse` and `ForceLobbyModifiers`.
    void WriteToModSettings(bool includeTreehouseSettings) const;

    bool IsCurrentlyApplied() const;
    bool CompareTo(const ModSource& other) const { return *this == other; }
    bool HasDefaultValues() const { return *this == ModSource(); }
    bool operator==(const ModSource&) const = default;

    /// Brings every selection inside its table of the live modifiers.
    void ClampNumericValues();

    /// Reads the attributes of a `mods` element and clamps them. Throws `ParseError` at a malformed flag.
    void ReadFromXmlNode(pugi::xml_node node);
    void WriteToXmlNode(pugi::xml_node modsNode) const;
};

}  // namespace brambleton
