#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/scene/objects/layers.h"
#include "engine/system/math/geometry.h"
#include "game/core/types/level_types.h"
#include "game/core/xml/xml_document.h"
#include "game/saves/snapshots/saveable_piece.h"

namespace brambleton {

class Picture;
class PlaceableMetadataList;

/// Saves and restores a level as its players built it: see docs/snapshots.md. It sits on the round controller's
/// object. Main thread only, except where noted.
class QuickSaver : public Component {
public:
    using SaveablePiece = brambleton::SaveablePiece;
    using Names = std::vector<std::string>;

    /// The full path of the new file, or an empty text after a failure.
    using LocalSaveCompleteDelegate = std::function<void(bool success, const std::string& filename)>;

    static constexpr size_t MaxFileSize = 20 << 20;  ///< Bytes, as stored.
    static constexpr const char* Extension = ".snapshot";

    // The start of a level

    /// Host only. Gives every peer the ids of the level's own pieces, has all load `levelPortalXml` if there is one
    /// that can be loaded, and then calls back.
    void OnSetupStartLevel(std::function<void()> onAllClientsLoadedSnapshot);
    void OnClientBlockIDsPropagated() { MemorizeInitialLevelPlaceables(); }

    // Capturing

    /// In free play and challenges this also mends every piece to its initial damage.
    XmlDocument GetCurrentXmlSnapshot(bool omitModifiers);
    static SaveablePieces GetSaveablesFromMetadata(const std::vector<Ref<PlaceableMetadata>>& metadata);

    /// Takes the pieces that are there now for the level's own.
    void MemorizeInitialLevelPlaceables();
    void OnPieceDestroyed(Placeable& piece);
    void OnUnsaveablePieceDestroyed(Placeable& piece);
    static bool TransformChanged(const SaveablePiece& initial, const SaveablePiece& current);
    static std::string GetHierarchyPath(const Object& node, bool includeLeaf);

    // Restoring

    /// False, with an error line, if it is refused. What was applied until then stays.
    bool LoadXmlSnapshotFromString(std::string_view xml);

    /// The same, but throws for a malformed value or a repeated `sceneID`.
    bool LoadSnapshotFromXmlDocument(const pugi::xml_document& document);
    void RestoreSaveables(const SaveablePieces& pieces, bool restoreAsUnsaveable);

    /// Glues `bottom` to `top`, unless that would hang a piece under itself.
    static bool LinkPlaceables(Placeable* top, Placeable* bottom);
    void ClearInitialDestroyedObjects();

    /// Removes what players placed, and builds the level's own pieces again.
    void QuickClear(bool restoreAll);

    /// The first name may be that of any active object. Logs an error if the path leads nowhere.
    static Ref<Object> GetTransformFromHierarchyPath(std::string_view path);

    // Reading. These two take either form, run on any thread, and give null with an error line.

    static XmlDocument TryLoadSnapshotXMLFromPath(const std::string& fullPath);
    static XmlDocument TryLoadSnapshotXMLFromBytes(std::span<const uint8_t> bytes);

    /// The callback runs in a later frame, and gets null for bytes that hold no compressed document.
    static void LoadCompressedSnapshotThreaded(Bytes compressedBytes, std::function<void(const XmlDocument&)> callback);

    static int CalculateLevelFullness();
    static int CalculateLevelFullnessFromXML(const pugi::xml_document& document,
                                             const PlaceableMetadataList* catalogue = nullptr);
    static bool CheckNonDefaultModsFromXML(const pugi::xml_document& document);

    // Names. A level's file is its save name, the suffix of its type, and ".snapshot". An empty answer means that there
    // is no free name. Without a list of what exists, the disk is asked.

    /// Such as "The Farm.007"; it uses up numbers. These two take a list of save names.
    static std::string GetNewLocalSaveName(const Names* existingNames = nullptr);
    static std::string GetAlternateNewLocalSaveName(const Names* existingNames = nullptr);
    static int GetNextSequenceNumber(const std::string& sceneName);
    static std::string GetZeroPaddedNumberString(int value, int minimumDigits);

    static bool CheckLocalSaveExists(const std::string& saveName);
    static bool CheckLocalSaveExistsThreadSafe(const std::string& folder, const std::string& saveName);

    /// Deletes the empty files of automatic names whose save never came, as when the game was killed in between: the
    /// level list would offer them and fail to open them. Once a run, before any save.
    static void RemoveUnfinishedLocalSaves();

    /// A free full path. A blank suggestion gets an automatic name, which on disk is reserved by an empty file. These
    /// two take a list of full paths.
    static std::string GetValidFilename(std::string_view suggestedName, LevelTypes levelType,
                                        const Names* existingFiles = nullptr);
    static std::string EnsureUniqueLocalLevelName(const std::string& basePath, const Names* existingFiles = nullptr);

    static std::string GetLocalSaveSuffixForLevelType(LevelTypes levelType);
    static std::string GetLocalSaveExtraSuffix(std::string_view nameWithoutExtension);
    static LevelTypes InferLevelTypeFromFilename(std::string_view nameWithoutExtension);
    static std::string GetSnapshotNameWithoutSuffix(std::string_view nameWithoutExtension);

    /// Replaces what a file's name cannot hold.
    static std::string SanitizePath(std::string_view text, std::string_view replacement);

    // Local files. Any callback may come at once or in a later frame.

    void DoLocalSave(const std::string& suggestedName, LevelTypes levelType, bool omitModifiers,
                     LocalSaveCompleteDelegate onComplete);

    /// Answers with the save name and the suffix that its file has.
    static void FindLocalSaveFilenameWithoutExt(std::string_view saveName,
                                                std::function<void(const std::string&)> callback);

    /// From the disk, the newest comes first.
    static void GetLocalSaveFilenamesWithoutExtensions(std::string extensionFilter,
                                                       std::function<void(const Names&)> callback);
    static void RecountLocalSaves(std::function<void()> callback);

    /// These run on any thread.
    static bool SaveBytesToFile(std::span<const uint8_t> bytes, const std::string& fullFilename);
    static std::string GetHashForFile(std::span<const uint8_t> bytes);
    static std::string GetHashForFile(std::string_view text);

    // Pictures

    static std::string PreferredThumbnailFormatExtension();
    static std::string PreferredThumbnailFormatMimeType();
    static Bytes EncodeTextureToPreferredFormat(const Picture& picture);
    static std::string GetThumbnailFilenameForLocalSave(std::string_view saveName);
    static std::string GetThumbnailFilenameForCode(std::string_view formattedCode);

    static Bounds GetScreenshotCameraThumbnailBounds();
    static LayerMask GetScreenshotCullingMask(bool withPlayers);
    static Picture GetScreenshotTexture(const Bounds& area, int width, int height, float halfHeight, bool showGrid,
                                        bool withPlayers);
    static Picture GetCurrentSceneScreenshot(int width, int height, bool showGrid);
    static Picture GetCurrentSceneScreenshotWidthPriority(int width, bool showGrid);

    /// A largest size of 0 is no limit.
    static Picture GetCurrentSceneScreenshotHighRes(float pixelsPerUnit, bool showGrid, bool withPlayers, int maxWidth,
                                                    int maxHeight);
    static Picture GetCurrentSceneThumbnailTexture();
    static Bytes GetCurrentSceneThumbnailBytes();

    /// Takes the picture now, and writes it later.
    static void SaveLocalThumbnail(std::string_view saveName);

    static Picture GetScreenshotChallengeScoreboardTexture(int width, int height);
    static Picture GetMergeLevelAndScoreboard();

    static inline std::optional<std::string> levelPortalXml;  ///< What the next level starts with.
    static inline std::optional<std::string> lastLoadedXml;
    static inline int numLocalSaves = -1;  ///< Until they are first counted.
    static inline bool numLocalSavesQueried = false;

private:
    void OnStart() override;
    void PropagateBlockIDs() const;
    const SaveablePiece* FindInitialRecord(const Placeable& piece) const;

    /// Whether `LoadXmlSnapshotFromString` would accept it; logs what that would, and changes nothing.
    static bool CanLoad(std::string_view xml);

    SaveablePieces initialLevelPlaceables;
    Names initialDestroyedPaths;
};

}  // namespace brambleton
