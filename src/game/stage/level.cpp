/*
 * Holds a level's spawn points, bounds, goals and chosen background, music and ambience, and
 * answers questions about them. Every event goes through `handleEvent`: local customisation
 * choices are sent to the host, and the resulting messages change the level. Placed and destroyed
 * goal blocks keep `goalBlocks` current, from which the camera gets its targets. The bounds come
 * either from colliders or, on the blank level, from four markers, depending on the question and
 * the game mode.
 */
#include "game/stage/level.h"

#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/scene/objects/layers.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/goal_block.h"
#include "game/stage/background/background_library.h"
#include "game/stage/background/custom_background.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {

namespace {

constexpr float SpawnInvincibility = 0.3f;  // Seconds.
constexpr float MarkerCameraMargin = 5;     // Units on each side.

const char* LobbyTuneFor(GameMode mode) {
    switch (mode) {
        case GameMode::CREATIVE: return "Lobby_Normal";
        case GameMode::CHALLENGE: return "Lobby_Challenge_Mode";
        case GameMode::PARTY: return "Lobby_Party_Mode";
        // Free play, and any mode not named above, ends up here.
        default: return "Lobby_Free_Play";
    }
}

/// Nothing changes here until the host has passed the choice on to everyone.
void ShareCustomisation(const GameEvent& event) {
    if (const auto* background = event.As<SetCustomBackgroundEvent>()) {
        MsgSetCustomBackground message;
        message.newBackground = background->NewBackground;
        Net::SendToHost(message);
    } else if (const auto* music = event.As<SetCustomMusicEvent>()) {
        MsgSetCustomMusic message;
        message.newLevelMusic = music->NewLevelMusic;
        Net::SendToHost(message);
    } else if (const auto* ambience = event.As<SetCustomAmbienceEvent>()) {
        MsgSetCustomAmbience message;
        message.newLevelAmbiance = ambience->NewLevelAmbience;
        Net::SendToHost(message);
    }
}

}  // namespace

REGISTER_COMPONENT(Level);

void Level::Describe(Fields& fields) {
    fields.Optional("thisLevelis", thisLevelis);
    fields.Optional("StartPoint", StartPoint);
    fields.Optional("StartPoint2", StartPoint2);
    fields.Optional("Goal", Goal);
    fields.Optional("LargeCharacterSpawns", LargeCharacterSpawns);
    fields.Optional("SpectatorStart", SpectatorStart);
    fields.Optional("SpectatorGoal", SpectatorGoal);
    fields.Optional("SpectatorStartParent", SpectatorStartParent);
    fields.Optional("SpectatorGoalParent", SpectatorGoalParent);
    fields.Optional("CursorSpawnPoint", CursorSpawnPoint);
    fields.Optional("CursorSpawnRadius", CursorSpawnRadius);
    fields.Required("CameraBounds", CameraBounds);
    fields.Required("ThumbnailBounds", ThumbnailBounds);
    fields.Optional("CursorBounds", CursorBounds);
    fields.Optional("ExtraCursorBounds", ExtraCursorBounds);
    fields.Optional("TotalArea", TotalArea);
    fields.Optional("DeletePreUnload", DeletePreUnload);
    fields.Optional("MinimumCharacterPosition", MinimumCharacterPosition);
    fields.Optional("MaxDensity", MaxDensity);
    fields.Optional("MinDensity", MinDensity);
    fields.Optional("UnlockSpawnLocations", UnlockSpawnLocations);
    fields.Optional("DefaultCustombackground", DefaultCustombackground);
    fields.Optional("LevelUnitTopBuffer", LevelUnitTopBuffer);
    fields.Optional("LevelUnitBottomBuffer", LevelUnitBottomBuffer);
    fields.Optional("LevelUnitLeftBuffer", LevelUnitLeftBuffer);
    fields.Optional("LevelUnitRightBuffer", LevelUnitRightBuffer);
    fields.Optional("Top", Top);
    fields.Optional("Bottom", Bottom);
    fields.Optional("Left", Left);
    fields.Optional("Right", Right);
}

void Level::Validate() const {
    // `GetBlankLevelBounds` reads all four markers unchecked, so a blank level that lacks them is
    // rejected here.
    if (thisLevelis == LevelName::BLANKLEVEL && !BlankLevelBoundsAllowed()) {
        throw std::runtime_error("the blank level needs Top, Bottom, Left and Right");
    }
}

void Level::OnCreate() {
    // From then on both names mean the same collider, so `EnablePlacementBounds` switches the
    // camera's one too.
    if (!CursorBounds) CursorBounds = CameraBounds;
    GameEventManager::ChangeListener<PiecePlacedEvent, NetworkMessageReceivedEvent, SetCustomBackgroundEvent,
                                     SetCustomMusicEvent, SetCustomAmbienceEvent>(this, true);
}

void Level::OnStart() {
    // Falls back to the start point, and failing that to the level's own object.
    if (!CursorSpawnPoint) CursorSpawnPoint = StartPoint ? StartPoint.Get() : &GetObject();
    // A background that was already set, for instance by a message, wins over the default.
    if (!currentCustomBackground && DefaultCustombackground != BackgroundType::None) {
        SetBackground(DefaultCustombackground);
    }

    const int intangible = Layers::Index("Intangible");
    CameraBounds->GetObject().SetLayer(intangible);
    ThumbnailBounds->GetObject().SetLayer(intangible);
}

void Level::handleEvent(const GameEvent& event) {
    // Each of the three picks out the events that concern it and ignores the rest, so all of them
    // can see every event.
    TrackGoalBlocks(event);
    ApplyCustomisation(event);
    ShareCustomisation(event);
}

// Spawning

Vec3 Level::GetSpawnFeetOffset() {
    const Modifiers& modifiers = Modifiers::GetInstance();
    // Bigger characters need to start higher. At the first scale in the list the offset is 0.43;
    // if that scale is 1, a character at scale 2 gets 0.73.
    return {0, 0.43f + 0.3f * (modifiers.CharacterScale() - modifiers.CharacterScales.at(0)), 0};
}

Vec3 Level::GetSpawnPosition(float desiredPosition) const {
    const Vec3 first = StartPoint->Position();
    // With two start points, 0 is the first, 1 the second and 0.5 midway between them. With one,
    // `desiredPosition` has no effect. `StartPoint` itself must be set.
    return (StartPoint2 ? Lerp(first, StartPoint2->Position(), desiredPosition) : first) + GetSpawnFeetOffset();
}

Vec3 Level::GetLargeCharacterSpawnPosition(int position, int totalPlayerCount) const {
    // One spawn fewer than there are players is accepted: 3 will do for 4 players. The position
    // must still have an entry of its own, so position 3 then uses the fallback below.
    if (Count(LargeCharacterSpawns) >= totalPlayerCount - 1 && IsValidIndex(LargeCharacterSpawns, position) &&
        LargeCharacterSpawns[position]) {
        // Used exactly as placed, without the feet offset that `GetSpawnPosition` adds.
        return LargeCharacterSpawns[position]->Position();
    }

    Log::Info("Large Spawnpoints not setup for this level, using default fallback system");
    // Positions 0 and 1 take the two start points. Positions 2 and 3 go above them, 0.1 to the
    // side and 0.66 up at scale 1, so that the characters do not start inside each other.
    if (position < 2) return GetSpawnPosition(static_cast<float>(position));
    const Vec3 ontoShoulders{0.1f, 0.66f * Modifiers::GetInstance().CharacterScale(), 0};
    return GetSpawnPosition(static_cast<float>(position - 2)) + ontoShoulders;
}

void Level::SpawnCharacter(Character& character, float desiredPosition) const {
    SpawnCharacter(character, GetSpawnPosition(desiredPosition));
}

void Level::SpawnCharacter(Character& character, Vec3 worldPosition) const {
    // Started before the move, so that the character is already protected when it arrives.
    character.StartInvincibleTimer(SpawnInvincibility);
    character.PositionCharacter(worldPosition, false);
}

// Bounds

bool Level::IsBoundByMarkers() const {
    // In free play the blank level uses its colliders for the camera and cursor, like any other
    // level.
    return thisLevelis == LevelName::BLANKLEVEL && GameSettings::GetInstance().GameMode() != GameMode::FREEPLAY;
}

Bounds Level::GetBlankLevelBounds() const {
    // The markers count for one axis each: `Left` and `Right` give only x, `Bottom` and `Top` only
    // y. The box is flat, with no depth.
    return Bounds::Between({Left->Position().x, Bottom->Position().y, 0}, {Right->Position().x, Top->Position().y, 0});
}

float Level::ComputedTotalArea() const {
    // The set `TotalArea` counts only where the markers cannot be used. Markers 40 apart across
    // and 20 apart in height give 800.
    if (!BlankLevelBoundsAllowed()) return TotalArea;
    const Vec3 size = GetBlankLevelBounds().size;
    return size.x * size.y;
}

Bounds Level::GetCameraBounds() const {
    if (!IsBoundByMarkers()) return CameraBounds->WorldBounds();
    Bounds bounds = GetBlankLevelBounds();
    // Size spans both sides, hence the doubling: 40 by 20 becomes 50 by 30.
    bounds.size += ToVec3(Vec2(2 * MarkerCameraMargin));
    return bounds;
}

Bounds Level::GetThumbnailBounds() const {
    // A thumbnail in the level table comes first. After that the blank level uses its markers in
    // every mode, free play included, unlike the camera bounds.
    if (const LevelEntry* row = FindBuiltInLevel(thisLevelis); row && row->thumbnail) return *row->thumbnail;
    return thisLevelis == LevelName::BLANKLEVEL ? GetBlankLevelBounds() : ThumbnailBounds->WorldBounds();
}

Bounds Level::GetCursorBounds() const {
    Bounds bounds = IsBoundByMarkers() ? GetBlankLevelBounds() : CursorBounds->WorldBounds();
    // Added to the full size, so each side moves out by half of it.
    bounds.size += Vec3(ExtraCursorBounds);
    return bounds;
}

void Level::EnablePlacementBounds(bool enable) {
    CursorBounds->SetEnabled(enable);
}

// Background, music and ambience

void Level::ApplyCustomisation(const GameEvent& event) {
    // Only messages change the level here; the local events of the same kind are left to
    // `ShareCustomisation`.
    if (const auto* message = MessageIn<MsgSetCustomBackground>(event)) SetBackground(message->newBackground);
    if (const auto* message = MessageIn<MsgSetCustomMusic>(event)) SetMusic(message->newLevelMusic);
    if (const auto* message = MessageIn<MsgSetCustomAmbience>(event)) SetAmbience(message->newLevelAmbiance);
}

void Level::SetBackground(BackgroundType newBackground) {
    if (currentCustomBackground) {
        // Choosing the same background again keeps the present one instead of building it anew.
        if (currentCustomBackground->background == newBackground) return;
        currentCustomBackground->GetObject().Destroy();
    }
    const Ref<CustomBackground> original = BackgroundLibrary::Instance().GetBackground(newBackground);
    // If the library has none for this type, the level is left without a custom background.
    currentCustomBackground = original ? Instantiate(*original) : nullptr;
}

void Level::SetMusic(LevelName newMusicFromLevel) {
    currentCustomMusic = newMusicFromLevel;
    if (newMusicFromLevel == LevelName::BLANKLEVEL) {
        // Set before the post below, so that the switch already matches the game mode when the
        // music event goes out.
        Audio::SetSwitch("Menus", LobbyTuneFor(GameSettings::GetInstance().GameMode()));
    }
    Audio::Post(GameState::GetLevelMusString(newMusicFromLevel), GetObject());
}

void Level::SetAmbience(LevelName newAmbienceFromLevel) {
    currentCustomAmbience = newAmbienceFromLevel;
    Audio::Post(GameState::GetLevelAmbienceString(newAmbienceFromLevel), GetObject());
}

// Goals

void Level::TrackGoalBlocks(const GameEvent& event) {
    if (const auto* placed = event.As<PiecePlacedEvent>()) {
        // The cast gives null for pieces that are not goals, which are then skipped.
        const Ref<GoalBlock> goal = dynamic_cast<GoalBlock*>(placed->PlacedBlock);
        // A goal that is placed again, say after being moved, must not be listed twice.
        if (goal && !Contains(goalBlocks, goal)) goalBlocks.push_back(goal);
    } else if (const auto* destroyed = MessageIn<MsgPieceDestroyed>(event)) {
        if (const Ref<GoalBlock> goal = GetGoalBlockByID(destroyed->BlockID)) std::erase(goalBlocks, goal);
    }
}

Ref<GoalBlock> Level::GetGoalBlockByID(int id) const {
    for (const Ref<GoalBlock>& goal : goalBlocks) {
        // Entries whose block is gone are passed over, so the ID is read only from live ones.
        if (goal && goal->ID == id) return goal;
    }
    return nullptr;
}

void Level::AddZoomedOutCameraTarget(ZoomCamera& camera, Object& target) {
    camera.AddTarget(target);
    // Remembered so that the removal can find exactly what was added, even if the goals change in
    // between.
    ZoomedOutCameraTargets.insert(&target);
}

void Level::AddStartAndGoalsToCameraTargets(ZoomCamera& camera) {
    if (StartPoint) AddZoomedOutCameraTarget(camera, *StartPoint);
    if (Goal) AddZoomedOutCameraTarget(camera, *Goal);
    for (const Ref<GoalBlock>& goal : goalBlocks) {
        if (goal) AddZoomedOutCameraTarget(camera, goal->GetObject());
    }
}

void Level::RemoveStartAndGoalsFromCameraTargets(ZoomCamera& camera) {
    // Goes by the remembered targets and not by `goalBlocks`, which may have gained or lost
    // entries since. Targets that no longer exist are skipped.
    for (const Ref<Object>& target : ZoomedOutCameraTargets) {
        if (target) camera.RemoveTarget(*target);
    }
    // Emptied so that the next round starts afresh and does not remove old targets again.
    ZoomedOutCameraTargets.clear();
}

}  // namespace brambleton
