/*
 * Brings a snapshot back into the running scene, clears the scene, and glues pieces together. A
 * load parses the XML, checks that it belongs to this scene, applies modifiers, and lets
 * SnapshotFormat::Read move level pieces and collect destroyed paths; those are then destroyed,
 * and PieceRestorer gets the saved blocks. QuickClear uses PieceRestorer too, on the level's
 * initial pieces. initialDestroyedPaths and initialLevelPlaceables carry the level's state between
 * these calls.
 */
#include <chrono>

#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/save_events.h"
#include "game/core/rules/modifiers/mod_source.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/catalogue/placeable_metadata.h"
#include "game/pieces/placeable.h"
#include "game/saves/snapshots/piece_restorer.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/saves/snapshots/snapshot_format.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

constexpr float LeastScale = 0.1f;
constexpr size_t MaxLinksInGroup = 1000;

/// The blank level's furniture is known by its name alone.
constexpr std::string_view NamesWithAnyID[] = {"Ceiling",  "DeathPit",  "GoalBlock",
                                               "LeftWall", "RightWall", "StartPlank"};

XmlDocument Parse(std::string_view xml) {
    try {
        return ParseXml(xml);
    } catch (const std::runtime_error& failure) {
        Log::Error("Could not parse XML snapshot from string: {}", failure.what());
        return nullptr;
    }
}

// Turns an exception into false. Whatever the load changed before it threw stays changed.
bool Attempt(const std::function<bool()>& load) {
    try {
        return load();
    } catch (const std::exception& failure) {
        Log::Error("Exception while loading snapshot: {}", failure.what());
        return false;
    }
}

bool IsForThisScene(pugi::xml_node root) {
    const std::string name = ParseAttrStr(root, "levelSceneName");
    if (name != Scene::Name()) Log::Error("Couldn't load snapshot: save file is for level \"{}\"", name);
    return name == Scene::Name();
}

void ApplyCustomisation(pugi::xml_node root) {
    // A missing or too low number falls back to BlueSky, while a missing or negative music or
    // ambience sends no event.
    const int background = std::max(ParseAttrInt(root, "customLevelBackground", -1), ToInt(BackgroundType::BlueSky));
    IRoundControl::Current()->Layout()->SetBackground(static_cast<BackgroundType>(background));

    if (const int music = ParseAttrInt(root, "customLevelMusic", -1); music >= 0) {
        GameEventManager::SendEvent(SetCustomMusicEvent{static_cast<LevelName>(music)});
    }
    if (const int ambience = ParseAttrInt(root, "customLevelAmbience", -1); ambience >= 0) {
        GameEventManager::SendEvent(SetCustomAmbienceEvent{static_cast<LevelName>(ambience)});
    }
}

/// Nothing, where the treehouse's modifiers win.
std::optional<ModSource> ReadModifiers(pugi::xml_node root) {
    const bool isChallenge = GameSettings::GetInstance().GameMode() == GameMode::CHALLENGE;
    if (Modifiers::GetInstance().forceLobbyModifiers && !isChallenge) return std::nullopt;

    ModSource selections;
    // A snapshot without mods still yields a ModSource, a default one, which gets applied; the
    // empty optional instead leaves the present modifiers alone.
    if (const pugi::xml_node mods = root.child("mods")) selections.ReadFromXmlNode(mods);
    return selections;
}

void ApplyModifiers(const ModSource& selections) {
    Modifiers& modifiers = Modifiers::GetInstance();
    // Has to be read before the write. The event marks a change between default and non-default,
    // so going from one non-default set to another doesn't send it.
    const bool wasNonDefault = modifiers.IsNonDefault();
    selections.WriteToModSettings(false);
    modifiers.OnModifiersDynamicChange();
    if (modifiers.IsNonDefault() != wasNonDefault) GameEventManager::SendEvent(ModifiersChangedEvent{});
}

void MoveLevelPiece(const std::string& path, const SaveablePiece& state) {
    Object* node = QuickSaver::GetTransformFromHierarchyPath(path);
    if (!node) {
        return Log::Error("Could not restore transform for initial level placeable with hierarchy path: {}", path);
    }
    Placeable* piece = node->Find<Placeable>();
    // The ID guards against a path that now leads to a different piece, except for the names
    // listed in NamesWithAnyID.
    if (!piece || (piece->ID != state.placeableID && !Contains(NamesWithAnyID, node->Name()))) {
        return Log::Error("Could not find placeable with ID {} at {}", state.placeableID, path);
    }

    node->Teleport(state.pos);
    node->SetRotation(state.rot);
    // The length of the whole vector counts: (0.05, 0.05, 0.05) measures about 0.087 and becomes
    // 1, as a scale near zero would make the piece vanish.
    node->SetLocalScale(glm::length(state.scale) < LeastScale ? Vec3(1) : state.scale);
    // Read back from the node, so the originals match the pose just set, replaced scale included.
    piece->OriginalPosition = node->Position2D();
    piece->OriginalRotation = node->Rotation();
    piece->OriginalScale = node->LocalScale();

    const bool isChallenge = GameSettings::GetInstance().GameMode() == GameMode::CHALLENGE;
    // Challenge mode sets even damage 0, which elsewhere needs alwaysSaveDamage.
    if (state.damageLevel > 0 || state.alwaysSaveDamage || isChallenge) {
        piece->SetInitialDamageLevel(state.damageLevel, true);
    }
}

/// Each link takes longer than the last, so a forged heap of pieces would hang the game.
bool HasRoomForLink(const Placeable& top, const Placeable& bottom) {
    const auto linksOf = [](const Placeable& piece) { return piece.Group ? piece.Group->links.size() : 0; };
    // Counts the group as it would be after joining, with a shared group counted once: 600 and 399
    // links leave room for one more, 600 and 400 don't.
    if (linksOf(top) + (bottom.Group == top.Group ? 0 : linksOf(bottom)) < MaxLinksInGroup) return true;

    Log::Error("Skipped a link of the snapshot: too much is glued to {}", top.UsefulName());
    return false;
}

void JoinGroups(Placeable& top, Placeable& bottom) {
    // Kept from before the link, because creating or extending top's group may change
    // bottom.Group; the old group is then merged in.
    const std::shared_ptr<AttachmentGroup> former = bottom.Group;
    if (!top.Group) {
        AttachmentGroup::Create(top, bottom);
    } else if (top.Group->HasLink(top, bottom)) {
        return;  // The template brought them glued.
    } else if (!top.Group->AddLink(top, bottom, false)) {
        return Log::Error("Could not add link");
    }
    if (former && former != top.Group) AttachmentGroup::MergeGroups(top.Group, former);
}

std::string Identify(const Placeable* piece) {
    return piece ? fmt::format("{} (ID {})", piece->GetObject().Name(), piece->ID) : "null";
}

Object* ChildNamed(const Object& parent, std::string_view name) {
    for (int index = 0; index < parent.ChildCount(); ++index) {
        if (parent.Child(index).Name() == name) return &parent.Child(index);
    }
    return nullptr;
}

// A part still held by its parent piece is not cleared on its own.
bool IsCleared(const PlaceableMetadata& metadata, const Placeable& piece) {
    return (piece.IsSaveable || !metadata.isLevelGeometry) && piece.Placed() &&
           (!piece.IsSubElement || !piece.ParentPiece) && !piece.MarkedForDestruction();
}

}  // namespace

// A rehearsal whose results are thrown away: what counts is that reading doesn't throw, as it does
// for two blocks with one scene ID. Blocks that are merely skipped don't make it false.
bool QuickSaver::CanLoad(std::string_view xml) {
    const XmlDocument document = Parse(xml);
    return document && IsForThisScene(document->document_element()) && Attempt([&] {
               ReadModifiers(document->document_element());
               SnapshotFormat::Read(document->document_element());
               return true;
           });
}

bool QuickSaver::LoadXmlSnapshotFromString(std::string_view xml) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const XmlDocument document = Parse(xml);
    if (!document) return false;

    Log::Info("Loaded XML Snapshot from string in: {} ms", (Clock::now() - start) / std::chrono::milliseconds(1));
    return Attempt([&] { return LoadSnapshotFromXmlDocument(*document); });
}

bool QuickSaver::LoadSnapshotFromXmlDocument(const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    if (ParseAttrStr(root, "levelSceneName") == SnapshotFormat::BlankLevel) ApplyCustomisation(root);
    if (!IsForThisScene(root)) return false;
    if (const std::optional<ModSource> selections = ReadModifiers(root)) ApplyModifiers(*selections);

    const auto listAsDestroyed = [this](const std::string& path) { initialDestroyedPaths.push_back(path); };
    // Moves are carried out during Read, while destroyed paths are just noted. Both sets of paths
    // are thus resolved before restored blocks join the scene, where they might carry the same
    // names.
    const SaveablePieces pieces = SnapshotFormat::Read(root, {MoveLevelPiece, listAsDestroyed});
    ClearInitialDestroyedObjects();
    RestoreSaveables(pieces, false);
    return true;
}

void QuickSaver::RestoreSaveables(const SaveablePieces& pieces, bool restoreAsUnsaveable) {
    PieceRestorer(pieces, initialLevelPlaceables, restoreAsUnsaveable).Restore();
}

bool QuickSaver::LinkPlaceables(Placeable* top, Placeable* bottom) {
    if (!top && !bottom) {
        Log::Error("ERROR: Tried to link two null placeables.");
    } else if (!top || !bottom) {
        Log::Error("ERROR: Tried to link placeables: Top = {}, Bottom = {}", Identify(top), Identify(bottom));
    } else if (HasRoomForLink(*top, *bottom) && PieceRestorer::MayHangUnder(top->GetObject(), bottom->GetObject())) {
        JoinGroups(*top, *bottom);
        if (bottom->GetObject().Parent().Get() != &top->GetObject()) top->AttachPiece(*bottom);
        return true;
    }
    return false;
}

void QuickSaver::ClearInitialDestroyedObjects() {
    // Walks a copy, so the loop stays valid even if destroying a piece alters the list. A path
    // listed twice may meet its piece already marked, and that piece is passed over.
    for (const std::string& path : Names(initialDestroyedPaths)) {
        const Object* node = GetTransformFromHierarchyPath(path);
        if (!node) continue;

        if (Placeable* piece = node->Find<Placeable>(); !piece) {
            Log::Error("Skipped a destroyed path of the snapshot: there is no piece at {}", path);
        } else if (!piece->MarkedForDestruction()) {
            piece->DestroySelf(false, false, true);
        }
    }
    if (IRoundControl* control = IRoundControl::Current()) control->DestroyMarkedPiecesNow();
}

void QuickSaver::QuickClear(bool restoreAll) {
    for (const Ref<PlaceableMetadata>& metadata : Scene::FindAll<PlaceableMetadata>()) {
        Placeable* piece = metadata->placeableRef();
        if (piece && IsCleared(*metadata, *piece)) piece->DestroySelf(false, false, true);
    }
    if (IRoundControl* control = IRoundControl::Current()) control->DestroyMarkedPiecesNow();

    // Works on a copy; initialLevelPlaceables itself stays whole for the next clear.
    SaveablePieces rebuilt = initialLevelPlaceables;
    std::erase_if(rebuilt, [](const auto& record) { return record->metadata && record->metadata->isLevelGeometry; });
    RestoreSaveables(rebuilt, true);
    // This comes after the rebuild, since rebuilt pieces can lie at listed paths and must go
    // again. With restoreAll the list is forgotten and they stay.
    restoreAll ? initialDestroyedPaths.clear() : ClearInitialDestroyedObjects();
}

// Follows a path such as Barn/Roof/Plank: the first name is looked up in the scene, each further
// one among the direct children of the node before. The result is null when a step fails, so
// callers have to test it.
Ref<Object> QuickSaver::GetTransformFromHierarchyPath(std::string_view path) {
    const std::vector<std::string_view> names = Split(path, '/');

    // A root goes first: "Goal" must not find some piece's child of that name.
    Object* node = Scene::FindPath(names.front());
    // An inactive object or one of another name isn't accepted as the root; the search by name
    // takes over.
    if (!node || !node->IsActive() || node->Name() != names.front()) node = Scene::FindNamed(names.front());

    for (size_t step = 1; node && step < names.size(); ++step) {
        node = ChildNamed(*node, names[step]);
        if (!node) Log::Error("Could not find {} in path {}", names[step], path);
    }
    if (!node) Log::Error("Parent path could not be resolved: {}", path);
    return node;
}

}  // namespace brambleton
