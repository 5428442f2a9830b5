#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "engine/system/math/geometry.h"
#include "game/core/events/game_event.h"
#include "game/core/levels/level_name.h"
#include "game/core/types/background_type.h"

namespace brambleton {

class Character;
class Collider;
class CustomBackground;
class GoalBlock;
class ZoomCamera;

/// The layout of a level, and what its players have chosen for it. Every level scene has exactly one.
class Level : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void Validate() const override;
    void handleEvent(const GameEvent& event) override;

    /// From the ground to the pivot of a character that stands on it, at the present character size.
    static Vec3 GetSpawnFeetOffset();

    /// From 0 at `StartPoint` to 1 at `StartPoint2`.
    Vec3 GetSpawnPosition(float desiredPosition) const;

    /// For characters too large to stand side by side. `position` is the start slot, from 0.
    Vec3 GetLargeCharacterSpawnPosition(int position, int totalPlayerCount) const;

    void SpawnCharacter(Character& character, float desiredPosition) const;
    void SpawnCharacter(Character& character, Vec3 worldPosition) const;

    /// Whether it has the four edge markers that `GetBlankLevelBounds` needs.
    bool BlankLevelBoundsAllowed() const { return Top && Bottom && Left && Right; }
    Bounds GetBlankLevelBounds() const;
    float ComputedTotalArea() const;

    Bounds GetCameraBounds() const;
    Bounds GetThumbnailBounds() const;
    Bounds GetCursorBounds() const;
    void EnablePlacementBounds(bool enable);

    /// These change only this peer. To change all, send `SetCustomBackgroundEvent` or one of its like.
    void SetBackground(BackgroundType newBackground);
    void SetMusic(LevelName newMusicFromLevel);
    void SetAmbience(LevelName newAmbienceFromLevel);

    void AddZoomedOutCameraTarget(ZoomCamera& camera, Object& target);
    void AddStartAndGoalsToCameraTargets(ZoomCamera& camera);
    void RemoveStartAndGoalsFromCameraTargets(ZoomCamera& camera);

    Ref<GoalBlock> GetGoalBlockByID(int id) const;

    LevelName thisLevelis{};
    Ref<Object> StartPoint;
    Ref<Object> StartPoint2;
    Ref<Object> Goal;
    std::vector<Ref<Object>> SpectatorStart;
    std::vector<Ref<Object>> SpectatorGoal;
    Ref<Object> SpectatorStartParent;
    Ref<Object> SpectatorGoalParent;
    Ref<Object> CursorSpawnPoint;
    float CursorSpawnRadius = 0;
    std::vector<Ref<Object>> UnlockSpawnLocations;
    std::vector<Ref<Object>> DeletePreUnload;

    Ref<Collider> CameraBounds;
    Ref<Collider> ThumbnailBounds;
    Ref<Collider> CursorBounds;
    Ref<Object> Top, Bottom, Left, Right;  ///< The edge markers of the blank level.

    float MinimumCharacterPosition = 0;  ///< Below this height a character has fallen out of the level.
    float MaxDensity = 0;
    float MinDensity = 0;

    /// What the camera adds around its targets, in world units.
    float LevelUnitTopBuffer = 0;
    float LevelUnitBottomBuffer = 0;
    float LevelUnitLeftBuffer = 0;
    float LevelUnitRightBuffer = 0;

    std::vector<Ref<GoalBlock>> goalBlocks;  ///< In order of placement.
    Ref<CustomBackground> currentCustomBackground;
    LevelName currentCustomMusic = LevelName::BLANKLEVEL;
    LevelName currentCustomAmbience = LevelName::BLANKLEVEL;

private:
    void OnCreate() override;
    void OnStart() override;

    /// In free play the markers can be moved, so they must not hem in the camera or the cursors.
    bool IsBoundByMarkers() const;
    void TrackGoalBlocks(const GameEvent& event);
    void ApplyCustomisation(const GameEvent& event);

    std::vector<Ref<Object>> LargeCharacterSpawns;
    float ExtraCursorBounds = 5;
    float TotalArea = 0;
    BackgroundType DefaultCustombackground = BackgroundType::None;
    OrderedSet<Ref<Object>> ZoomedOutCameraTargets;
};

}  // namespace brambleton
