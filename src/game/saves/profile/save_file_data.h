#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/objects/ref.h"
#include "engine/system/containers.h"
#include "game/core/levels/level_name.h"
#include "game/core/rules/settings/online_modes.h"
#include "game/core/types/animals.h"
#include "game/core/types/level_types.h"
#include "game/input/key_bindings.h"
#include "game/saves/profile/stat_id.h"

namespace brambleton {

struct SnapshotInfo;

/// One user's profile: statistics and unlocks (listed in stat_table.inc), options, key bindings, skill, and
/// the codes of remembered levels. A copy shares nothing.
class SaveFileData : public Tracked {
public:
    static int numLevels();  ///< The rows of the levels table.
    static constexpr int numCharacters = AnimalSlotCount;
    static constexpr int maxCodeHistoryLength = 50;
    static constexpr double DefaultSkillMean = 25;
    static constexpr double DefaultSkillStdDev = DefaultSkillMean / 3;

    using Stat = std::variant<StatCount, StatCountArray, StatFloat, StatFloatArray, StatBool, StatBoolArray>;

    struct RecentSnapshotEntry {
        enum class SnapshotType { Uploaded, Downloaded };

        SnapshotType type{};
        std::string code;
        std::string name;
    };

    struct FavoriteSnapshotEntry {
        std::string name;
        std::string code;  ///< Empty for a local level that has not been shared.
    };

    struct PortalSnapshotEntry {
        std::string name;
        std::string code;
        LevelTypes levelType{};
    };

    SaveFileData();

    /// A statistic by its typed key, as `Stats::Jumps`.
    template <class Kind>
    Kind& GetStat(StatKey<Kind> key) {
        return std::get<Kind>(stats.at(ToInt(key.id)));
    }
    template <class Kind>
    const Kind& GetStat(StatKey<Kind> key) const {
        return std::get<Kind>(stats.at(ToInt(key.id)));
    }
    /// Throws for `StatId::None`.
    Stat& GetStat(StatId id);
    const Stat& GetStat(StatId id) const { return const_cast<SaveFileData*>(this)->GetStat(id); }

    /// For a count that content chooses: null, with an error line, for `None` or a statistic of another kind.
    StatCount* FindCount(StatId id);
    const StatCount* FindCount(StatId id) const { return const_cast<SaveFileData*>(this)->FindCount(id); }

    /// An index outside the array, such as the random level's, is ignored.
    void IncrementStat(StatKey<StatCount> key) { GetStat(key).Increment(1); }
    void DecrementStat(StatKey<StatCount> key) { GetStat(key).Increment(-1); }
    void IncrementStat(StatKey<StatCountArray> key, int arrayIndex);
    void DecrementStat(StatKey<StatCountArray> key, int arrayIndex);
    void IncrementStat(StatKey<StatFloat> key, float incrementValue) { GetStat(key).Increment(incrementValue); }
    void IncrementStat(StatKey<StatFloatArray> key, int arrayIndex, float incrementValue);
    /// A count that content chooses; see `FindCount`.
    void IncrementStat(StatId id);

    bool CheckStatCountGoalReached(StatKey<StatCount> key, int threshold) const;
    bool CheckStatBoolArray(StatKey<StatBoolArray> key, int index) const;
    bool IsCheater() const { return GetStat(Stats::Cheater).value; }

    /// Back to the starting unlocks. Nothing but statistics and unlocks changes.
    void ResetStats();
    void ClearAllDirtyFlags();

    /// Nothing for a control that cannot be rebound; setting such a one is ignored.
    std::optional<KeyCode> GetKeyBinding(InputKey key) const;
    std::optional<KeyCode> GetAltKeyBinding(InputKey key) const;
    void SetKeyBinding(InputKey key, KeyCode code);
    void SetAltKeyBinding(InputKey key, KeyCode code);

    /// Pushes the options, the bindings and the language into the running game.
    void ApplySettings() const;
    static void ApplySoundVolumes(float bgm, float sfx);

    void AddRecentSnapshotCode(RecentSnapshotEntry::SnapshotType type, std::string code, std::string name);
    void DeleteRecentSnapshotCode(std::string_view code);

    /// A favourite is known by its name together with its code, however that is spelled.
    void AddFavoriteSnapshotCode(std::string name, std::string_view code);
    void RemoveFavoriteSnapshotCode(std::string_view name, std::string_view code);
    bool IsFavorite(std::string_view name, std::string_view code) const;

    /// For a local favourite that has just been shared.
    void AddCodeToLocalFavorite(std::string_view name, std::string_view code);

    void AssociateLocalSnapshotCode(const std::string& filename, std::string code);
    void RemoveLocalSnapshotCodeAssociation(const std::string& filename);
    bool IsLocalSnapshotWithCode(const std::string& filename, std::string_view code) const;

    /// Replaces every slot; null stands for an empty portal.
    void SetPortalInfo(std::span<const SnapshotInfo* const> snapshotInfos);
    void SetPortalInfo(int portalIndex, const SnapshotInfo& snapshotInfo);

    /// The content of the profile's file, without its line feed. Loading logs a failure and throws.
    Bytes GetSaveFileBytes() const;
    void LoadFromBytes(std::span<const uint8_t> bytes);

    float SoundVolume = 0.8f;
    float MusicVolume = 0.8f;
    bool VSync = true;
    bool BackgroundAudio = false;
    bool HideVersion = false;
    int AFKAutoKickTime = 30;  ///< Seconds.
    bool CrossPlatformToggle = true;
    brambleton::OnlineChatEmotes OnlineChatEmotes = brambleton::OnlineChatEmotes::ChatAndEmotesOn;
    brambleton::OnlinePlayerNames OnlinePlayerNames = brambleton::OnlinePlayerNames::Auto;
    bool CameraLocalOnly = false;
    std::optional<std::string> language;

    /// The user's own bindings, primary and alternative.
    KeyBindingTable DefaultKeys;
    KeyBindingTable DefaultAltKeys;

    double SkillMean = DefaultSkillMean;
    double SkillStdDev = DefaultSkillStdDev;
    std::string creationDate = "Not set";
    std::string lastSaveDate = "Not set";  ///< Of the file that this was read from.

    std::vector<RecentSnapshotEntry> recentSnapshotEntries;  ///< The newest first, as are the favourites.
    std::vector<FavoriteSnapshotEntry> favoriteSnapshots;
    std::map<std::string, int> snapshotSequenceNumbers;      ///< By scene: the last number given to a local save.
    std::map<std::string, std::string> localSnapshotCodes;   ///< By save name: the code it was shared under.
    std::vector<PortalSnapshotEntry> portalSnapshotEntries;  ///< By portal slot.

private:
    std::vector<Stat> stats;  ///< By `StatId`.
};

}  // namespace brambleton
