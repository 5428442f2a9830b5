#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/events/game_event.h"
#include "game/net/players/skill_ratings.h"
#include "game/saves/profile/profile_file.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {

struct MsgPlayerSkillUpdated;

/// Owns the profile: loads it, counts game events into it, and writes it back.
///
/// A device has one profile, the main user's. Players on the main controller own it; the other local players reach it
/// only through a look-up with `fallback`, and remote players never. Each load replaces it, so hold it by `Ref`.
class StatTracker : public Tracked, public IGameEventListener {
public:
    enum class SaveFileStatus { NONE, READY, LOADING, SAVING };

    /// In the place of a local player's number.
    static constexpr int MainUser = -1;

    /// Listens to the bus from its first use.
    static StatTracker& Instance();

    void handleEvent(const GameEvent& event) override;
    std::optional<SkillRating> RatingOf(int localPlayerNumber);

    /// While none is loaded, this warns and makes a blank stand-in, which is never written over a profile.
    SaveFileData& GetSaveFileDataForMainUser();

    /// Null until a controller is the main one; then as `GetSaveFileDataForMainUser`.
    SaveFileData* FindSaveFileDataForMainUser();

    /// These three give null for someone who has no profile here.
    SaveFileData* GetSaveFileDataForLocalPlayer(int localPlayerNumber, bool fallback);
    SaveFileData* GetSaveFileDataFromNetworkNumber(int playerNetworkNumber, bool fallback);

    /// The profiles that events count on: the main user's, if there is one.
    std::vector<SaveFileData*> GetActiveUserSaveFileDatas() const;

    /// How far the treehouse has grown with the unlocked levels: 1 at first, 22 at most.
    int TreehouseLevel();

    SaveFileStatus MainUserSaveStatus() const { return mainUserSaveStatus; }

    /// Replaces the main user's profile with a blank one, for the caller to fill.
    SaveFileData& CreateSaveFileDataForMainUser();

    /// Reads the profile and applies its options; without a readable file it stays blank.
    void LoadGameForMainUser();
    void LoadGameForUser(int playerLocalNumber, SaveFileData& save);

    /// Writes at once, unless a load or another save is under way.
    void SaveGameForAllUsers();

    /// During a load this waits for a later frame, and further requests are dropped until then.
    void SaveGameForUser(int playerLocalNumber, SaveFileData& save);

    void OnLocalPlayerAdded(int playerLocalNumber);
    void OnLocalPlayerRemoved(int playerLocalNumber);

    /// Forgets the profile, without saving.
    void OnMainControllerRemoved();

    /// Neither of these writes the file.
    void ClearKeybindings();
    void ClearStatsAndUnlocks(int localPlayerNumber);

    /// Applies the volumes that another program may have left in "lastvol.config".
    static void TryLoadDefaultVolume();

private:
    StatTracker();

    void CreateStandIn();
    void FinishLoading(SaveFileData* save);
    void SaveOnceLoaded(int playerLocalNumber, Ref<SaveFileData> save);
    void doSaveForUser(int playerLocalNumber, const SaveFileData& save);

    void CountPlay(const GameEvent& event);
    void UpdateSkill(const MsgPlayerSkillUpdated& message);
    void RememberLanguage(const std::string& language);
    void UnlockEverything();
    void UnlockAsIfPlayed();
    void FakePlayedGame();
    void GrowTreehouse();

    std::unique_ptr<SaveFileData> mainUserSaveFileData;
    SaveFileStatus mainUserSaveStatus = SaveFileStatus::NONE;
    std::array<Ref<SaveFileData>, 4> saveFiles;  ///< By local number - 1.
    ProfileFile file;
    bool isStandIn = false;  ///< The profile neither came from the file nor has been written to it.
    bool loadInProgress = false;
    bool saveDeferred = false;
};

}  // namespace brambleton
