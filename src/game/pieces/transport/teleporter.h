#pragma once

#include <string>
#include <vector>

#include "engine/system/math/color.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class Animator;
class BoxCollider;
class Character;
class Collider;
class Projectile;
class Sprite;

/// One of a pair of pads: a character who steps into one comes out of the other after a short trip, and then both
/// rest a while. Each pair wears a colour of its own.
class Teleporter : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    void DestroySelf(bool destroyChildren, bool useSmoke, bool sendNetworkSignal) override;
    void Activate() override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    /// Pairs it with the first free placed teleporter, never with the one whose `ID` is `ignoreMe` (0: none).
    void ConnectToAnotherTeleporter(int ignoreMe);

    static void OnCharacterRespawned(Character& character);
    void SetIsTemporarilyDisabled(bool value);

    bool CanTeleport() const;
    bool Blocked() const { return !insideObjects.empty(); }
    bool Ready() const { return ready; }
    float TimeToTeleport() const;
    void CancelTeleport();
    Color GridColor() const;
    /// Where characters from the partner come out.
    Vec3 ExitPoint() const;
    void SetGridColor(Color color);
    /// A flash of the grid's colour where a shot goes in or comes out.
    void SpawnProjectileSendParticle(Vec3 position);

    /// Called by the portal's animation.
    void setReadyTrue();
    void activateSound();

    /// The colour as peers read it: "RGBA(r, g, b, a)" with three decimals.
    static std::string ColorText(Color color);
    /// Gives false, and leaves `color` alone, for a text that is not of that form.
    static bool ParseColorText(const std::string& text, Color& color);

    Ref<Teleporter> Destination;
    Ref<Sprite> grid;
    Ref<Animator> portalAnimator;
    Ref<Object> TeleportPosition;             ///< Where characters from the partner come out.
    float TeleportTargetRange = 1;            ///< How far that point moves out as the pad turns upside down.
    float CoolDownTime = 1;                   ///< Seconds shut after a trip, beyond the trip itself.
    std::vector<Color> colorOptions;          ///< The last one is never drawn.
    Ref<Teleporter> startupLinkedTeleporter;  ///< The partner that a snapshot gives it for its next pairing.
    bool preventAutoConnectOnSpawn = false;   ///< It was saved without a partner.
    Template<> sendParticleTemplate;
    Ref<BoxCollider> projectileDoorway;  ///< A shot that crosses its middle comes out of the partner's.

    static inline Color lastColorUsed = {0, 0, 0, 0};
    static inline std::vector<Ref<Teleporter>> AllTeleporters;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnPieceStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    /// Every physics step, whatever the phase: cool-down, reopening, and the trip of a character on its way.
    void ActTeleport(float deltaTime);
    bool CountsAsBlocker(Collider& other) const;
    void TryToSend(Collider& other);
    void TryToSendProjectile(Collider& other);
    bool CrossesDoorway(const Projectile& shot, const Collider& shotCollider) const;
    void SendProjectile(Projectile& shot, const Collider& shotCollider);
    void StartSendAnimation();
    Routine PortalSteps();
    Routine SendAnimation();
    Routine WaitForSurrogate();
    Routine WaitForDestination(int ignoreMe);
    void PairWith(Teleporter& partner, Color color);
    void SetOn(bool on);
    bool SurrogateIsElsewhere() const;

    bool ready = false;
    bool triggeredLocally = false;
    float coolDownTimer = 0;
    std::vector<Ref<Object>> insideObjects;
    bool recentlyReset = false;
    Vec3 lastPosition{0};
    Vec3 lastWorldOffset{0};
    float teleportTimer = 0;
    float teleportTime = 0;
    Ref<Character> ChrInTeleport;
    bool triggersThisFrame = false;
    bool isTemporarilyDisabled = false;
    RoutineHandle portalSteps;
};

/// Lets the portal's animation open the pad and play its hum.
class TeleporterAnimationEvents : public Component {
public:
    void Describe(Fields& fields) override;

    void setReadyTrue();
    void activateSound();

    Ref<Teleporter> teleporter;
};

}  // namespace brambleton
