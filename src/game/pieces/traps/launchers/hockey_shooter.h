#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/physics/query.h"
#include "engine/render/sorting_layer.h"
#include "game/pieces/active_block.h"
#include "game/pieces/traps/launchers/hockey_shooter_puck.h"

namespace brambleton {

class AnimalCannon;
class Animator;
class Character;
class Teleporter;

/// Slaps a puck along its aim at a steady rate. The puck is no body: each shot is traced at once, through wrapping
/// edges, teleporters and cannons, to the first solid thing on its way, and what it meets there it hits at that
/// moment; its flight is only drawn afterwards. Every peer traces every shot by itself, and the peer that owns a
/// character that is hit kills it.
class HockeyShooter : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Activate() override;
    void Reset() override;
    void Enable() override;
    void Disable() override;
    void Pause() override;
    void Unpause() override;

    /// Half a second in the challenge mode, earlier elsewhere by the ping to the host.
    void UpdateInitialDelay();

    // For the shot clip.
    void ShootProjectile();
    void warningSound();
    void shootingSound();

    void ThrowPuck(Vec3 rayStart, Vec3 rayDir, int recursions);
    bool doRedirect(Vec3 rayStart, Vec3 rayVectorToHit, Vec3 normalizedDir, int recursions);

    /// Where a line first meets a wrapping edge of the level, with the square of its distance. `hitDistance` is the
    /// square of the distance to what the line hits: an edge from there on does not count.
    struct WrapEdgeHit {
        Vec3 point;
        float distance;
    };
    std::optional<WrapEdgeHit> WrapEdgeAhead(Vec3 start, Vec3 direction, float hitDistance) const;
    /// The same point at the opposite edge.
    Vec3 AcrossWrapEdge(Vec3 point) const;
    void TeleportPuck(Vec3 rayDir, Vec3 teleporterHitPoint, Teleporter& foundTeleporter, int recursions);
    void ShootPuck(Vec3 rayDir, Vec3 cannonHitPoint, AnimalCannon& foundCannon, int recursions);
    Ref<Teleporter> FindTeleporter(Vec3 p0, Vec3 dir, Vec3& hitPoint);
    Ref<AnimalCannon> FindAnimalCannon(Vec3 p0, Vec3 dir, Vec3& hitPoint);

    /// The puck's object when one is shown.
    Ref<Object> MakeStreak(Vec3 streakStartPosition, Vec3 puckHitPosition, Vec3 puckHitNormal, bool showPuck);

    void ShowProjectileTrigger(Vec3 impactPosition);
    void HideProjectileTrigger();

    static SortingLayer PuckSpriteSortingLayerID(const std::string& name);

    bool Shooting() const { return shooting; }
    float ModInterval() const { return modInterval; }
    Ref<Object> ImpactProjectileTrigger() const { return impactProjectileTrigger; }

    Template<PuckStreak> puckStreak;
    Template<PuckSprite> puckSprite;
    float interval = 2;
    Ref<Object> RayStart;
    Ref<Object> RayEnd;
    float pushCharacterStrength = 0;
    float VerticalPushExtra = 0;
    LayerMask puckInteractsLayers = LayerMask::All;
    Vec2 boxcastSize{0.25f, 0.25f};
    std::string puckSpriteSortingLayerName = "Effects";
    int puckSpriteSortingOrder = 0;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnPieceStep() override;

private:
    Routine HideProjectileTriggerAfter(int frames);
    void MakeWrapBox();

    static inline std::optional<SortingLayer> puckSpriteSortingLayerID;

    float initialDelay = 0.5f;
    float modInterval = 0;
    float lastShot = 0;
    Ref<Animator> anim;
    bool shooting = false;
    bool addImpulseSwitch = false;
    Vec2 impulseToAdd{0};
    Ref<Character> impulseTarget;
    Ref<Teleporter> lastTraversedTeleporter;
    Ref<AnimalCannon> lastShotCannon;
    std::set<const AnimalCannon*> visitedCannons;
    Ref<Object> impactProjectileTrigger;
    Routine impactProjectileTriggerAnimator;  ///< Stepped by hand, once a physics step.
    bool wraps = false;
    float wrapMinX = 0, wrapMaxX = 0, wrapMinY = 0, wrapMaxY = 0, wrapWidth = 0, wrapHeight = 0;
    Vec3 initialLaunchPos{0};
    std::vector<CastHit> raycastResultCache;
};

}  // namespace brambleton
