/*
 * Chooses what a player may unlock next, marks the portal where it waits, and applies the synced
 * character unlocks. checkForAvailableUnlocks goes through the local players and lets OfferUnlock
 * try a level, then an animal, then an outfit. An offer is stored in the game state's nextUnlocks
 * and announced to the host by message. On the host, SetUnlockForPlayer records one mark per peer
 * and lights the portal, and RemoveUnlocksWithNoPlayer takes back the marks of peers that have
 * left.
 */
#include <algorithm>
#include <array>

#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/system/enum_names.h"
#include "engine/system/log.h"
#include "engine/system/random.h"
#include "game/character/character.h"
#include "game/core/game_state.h"
#include "game/core/player.h"
#include "game/core/player_manager.h"
#include "game/lobby/level_select_controller.h"
#include "game/lobby/lobby_start_point.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/lobby/portals/level_portal.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/unlocks/unlock_info.h"

namespace brambleton {
namespace {

struct AnimalUnlock {
    LevelName level;
    Animals animal;
    int entry;  ///< In `CharacterUnlocks`.
};

/// Which animal waits in which level, in the order that they are offered.
constexpr std::array<AnimalUnlock, 11> AnimalUnlockTable = {{
    {LevelName::OLDMANSION, Animals::SQUIRREL, 0},
    {LevelName::PYRAMID, Animals::CHAMELEON, 1},
    {LevelName::METALPLANT, Animals::ROBOT, 2},
    {LevelName::ICEBERG, Animals::ELEPHANT, 3},
    {LevelName::JUNGLETEMPLE, Animals::MONKEY, 4},
    {LevelName::CRUMBLINGBRIDGE, Animals::SNAKE, 5},
    {LevelName::NUCLEARPLANT, Animals::HIPPO, 6},
    {LevelName::METRO, Animals::TURTLE, 7},
    {LevelName::RAFT, Animals::PANDA, 8},
    {LevelName::PICTUREFRAME, Animals::FOX, 9},
    {LevelName::SPACESTATION, Animals::PLATYPUS, 10},
}};

/// Matches since the last unlock of that kind, beyond which another is offered.
constexpr int GamesBetweenUnlocks = 2;
// Compared with <, unlike GamesBetweenUnlocks, which is compared with >: outfits can come from 3
// games played, while levels and animals need a count of at least 3 since the last one.
constexpr int GamesBeforeOutfits = 3;
constexpr float OutfitChance = 0.333F;
// Level values from here up are not treated as levels, neither as the next step in OfferUnlock nor
// as a place for an outfit.
constexpr int FirstNonLevelValue = 100;

int Value(LevelName level) {
    return static_cast<int>(level);
}

/// The level that playing `level` leads to; the blank level is no step on the way.
int Successor(int level) {
    return level == Value(LevelName::PIER) ? Value(LevelName::JUNGLETEMPLE) : level + 1;
}

int Count(const SaveFileData& save, StatKey<StatCount> stat) {
    return save.GetStat(stat).count;
}

// An index outside the saved array counts as 0, so a level the save has no entry for reads as
// never played.
int CountAt(const SaveFileData& save, StatKey<StatCountArray> stat, int index) {
    const StatCountArray& counts = save.GetStat(stat);
    return index >= 0 && index < static_cast<int>(counts.values.size()) ? counts.values[index] : 0;
}

bool IsLevelUnlocked(const SaveFileData& save, int level) {
    return save.CheckStatBoolArray(Stats::LevelsUnlocked, level);
}

bool IsAnimalUnlocked(const SaveFileData& save, Animals animal) {
    return save.CheckStatBoolArray(Stats::CharactersUnlocked, static_cast<int>(animal));
}

/// A level whose scene is not built yet is never offered, nor does anything wait in it: its door stays boarded up.
bool CanBePlayed(LevelName level) {
    return LevelPortal::LevelHasScene(level);
}

/// Null outside the list, which the unlock library may leave short.
Ref<UnLockInfo> EntryAt(const std::vector<Ref<UnLockInfo>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

}  // namespace

bool LevelSelectController::HasRegularPortalTo(LevelName level) const {
    return FirstRegularPortalTo(level);
}

// Takes the first match in portal order and passes over empty entries and custom level portals,
// even if their target is the same level. Null means that no regular portal leads there.
Ref<LevelPortal> LevelSelectController::FirstRegularPortalTo(LevelName level) const {
    for (const Ref<LevelPortal>& portal : portals) {
        if (portal && !portal.As<CustomLevelPortal>() && portal->targetLevel() == level) return portal;
    }
    return nullptr;
}

// Answers from the main user's save, whichever player the offer is for. The level must be unlocked
// and the animal still locked, and the level needs both a regular portal and a scene.
bool LevelSelectController::CheckCharacterUnlockInLevel(LevelName targetLevel, Animals animal) const {
    const SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    if (!IsLevelUnlocked(save, Value(targetLevel)) || IsAnimalUnlocked(save, animal)) return false;
    if (!HasRegularPortalTo(targetLevel) || !CanBePlayed(targetLevel)) return false;
    Log::Info("{} ready to unlock", EnumName(animal));
    return true;
}

void LevelSelectController::checkForAvailableUnlocks() {
    GameState& state = GameState::GetInstance();
    // Old offers are cleared before anything can return, so a failed search leaves none behind.
    state.nextUnlocks.clear();
    Ref<LobbyPlayer> first = GetFirstLocalLobbyPlayer();
    if (!first) return Log::Error("Could not find a local lobby player!");

    for (Player* player : PlayerManager::GetInstance().Players()) {
        Ref<LobbyPlayer> lobbyPl = player ? player->AssociatedLobbyPlayer() : nullptr;
        if (!lobbyPl || !lobbyPl->IsLocalPlayer()) continue;
        SaveFileData* save = StatTracker::Instance().GetSaveFileDataForLocalPlayer(player->Number, false);
        // The first player for whom OfferUnlock returns true ends the search, so later players are
        // not considered in this pass.
        if (save && OfferUnlock(*lobbyPl, *save, *first)) return;
    }
}

// Tries the kinds in a fixed order and stops at the first that returns true. The offer is stored
// under lobbyPl, but the message goes out in the name of first, the first local lobby player.
bool LevelSelectController::OfferUnlock(LobbyPlayer& lobbyPl, const SaveFileData& save, LobbyPlayer& first) {
    GameState& state = GameState::GetInstance();

    const bool playedFirstTwo = CountAt(save, Stats::LevelsPlayed, Value(LevelName::FARM)) > 0 &&
                                CountAt(save, Stats::LevelsPlayed, Value(LevelName::ROOFTOPS)) > 0;
    if (playedFirstTwo && !IsLevelUnlocked(save, Value(LevelName::OLDMANSION)) && CanBePlayed(LevelName::OLDMANSION)) {
        Log::Info("Old Mansion ready to unlock");
        // The offer is stored before the portal is looked for. Without a regular portal to
        // ROOFTOPS, control goes on to the other kinds, which may replace this entry.
        state.nextUnlocks[&lobbyPl] = EntryAt(LevelUnlocks, Value(LevelName::OLDMANSION));
        if (HasRegularPortalTo(LevelName::ROOFTOPS)) {
            SendUnlockMessageFromClient(first, LevelName::ROOFTOPS);
            return true;
        }
    }

    if (Count(save, Stats::GamesSinceLastLevelUnlocked) > GamesBetweenUnlocks) {
        // Looks for a level that is played and unlocked while its successor is still locked. The
        // successor's entry is offered, but the sign goes to the level already open: after PIER,
        // JUNGLETEMPLE is offered and PIER's portal is marked.
        for (int level = 1; Successor(level) < FirstNonLevelValue && level < BuiltInLevelCount - 1; ++level) {
            if (level == Value(LevelName::BLANKLEVEL)) continue;
            const int next = Successor(level);
            const bool qualifies = CountAt(save, Stats::LevelsPlayed, level) >= 1 && IsLevelUnlocked(save, level) &&
                                   !IsLevelUnlocked(save, next) && CanBePlayed(static_cast<LevelName>(next));
            if (!qualifies) continue;
            if (HasRegularPortalTo(static_cast<LevelName>(level))) {
                Log::Info("{} ready to unlock", EnumName(static_cast<LevelName>(next)));
                state.nextUnlocks[&lobbyPl] = EntryAt(LevelUnlocks, next);
                SendUnlockMessageFromClient(first, static_cast<LevelName>(level));
            }
            // Reached for a qualifying level even when no regular portal leads to it; the search
            // then ends without an offer or a message.
            return true;
        }
    }

    if (Count(save, Stats::GamesSinceLastCharacterLevelUnlocked) > GamesBetweenUnlocks) {
        for (const AnimalUnlock& row : AnimalUnlockTable) {
            if (!CheckCharacterUnlockInLevel(row.level, row.animal)) continue;
            state.nextUnlocks[&lobbyPl] = EntryAt(CharacterUnlocks, row.entry);
            SendUnlockMessageFromClient(first, row.level);
            return true;
        }
    }

    const bool* guaranteed = state.guaranteedUnlocks.find(&lobbyPl);
    // The draw succeeds about one time in three. OfferOutfit sets the guarantee once it has made
    // an offer, so the player then passes this test whatever the draw.
    const bool lucky = Random().Value() < OutfitChance || (guaranteed && *guaranteed);
    if (Count(save, Stats::GamesPlayed) < GamesBeforeOutfits || !lucky) return false;
    return OfferOutfit(lobbyPl, save, first);
}

bool LevelSelectController::OfferOutfit(LobbyPlayer& lobbyPl, const SaveFileData& save, LobbyPlayer& first) {
    std::vector<Ref<LevelPortal>> candidates;
    for (const Ref<LevelPortal>& portal : portals) {
        if (!portal || portal.As<CustomLevelPortal>() || !portal->GetObject().IsActive()) continue;
        const int level = Value(portal->targetLevel());
        if (level != Value(LevelName::BLANKLEVEL) && level < FirstNonLevelValue && CanBePlayed(portal->targetLevel())) {
            candidates.push_back(portal);
        }
    }
    // Having no active regular portal to a playable level is an error here, not a false result, so
    // the caller has to expect an exception.
    if (candidates.empty()) throw std::runtime_error("No portal can hold an outfit");
    const LevelName level = Random().Pick(candidates)->targetLevel();

    // This reorders the member list itself, so a position in OutfitUnlocks has no lasting meaning,
    // unlike LevelUnlocks and CharacterUnlocks, which are read by index.
    Random().Shuffle(OutfitUnlocks);
    const auto* outfitsUnlocked = &save.GetStat(Stats::OutfitsUnlocked);
    for (const Ref<UnLockInfo>& outfit : OutfitUnlocks) {
        if (!outfit || !IsAnimalUnlocked(save, outfit->AssociatedCharacter)) continue;
        const int animal = static_cast<int>(outfit->AssociatedCharacter);
        const int owned = outfitsUnlocked && animal < static_cast<int>(outfitsUnlocked->values.size())
                              ? outfitsUnlocked->values[animal]
                              : 0;
        // The owned outfits of an animal are bits in one number. With owned at 5 (binary 101), a
        // mask of 4 gives 4 and is skipped, while a mask of 2 gives 0 and can be offered.
        if ((owned & outfit->OutfitMaskNumber()) != 0) continue;

        Log::Info("Outfit ready to unlock in {}", EnumName(level));
        GameState& state = GameState::GetInstance();
        state.nextUnlocks[&lobbyPl] = outfit;
        state.guaranteedUnlocks[&lobbyPl] = true;
        SendUnlockMessageFromClient(first, level);
        return true;
    }
    Log::Info("All outfits already unlocked!");
    return false;
}

void LevelSelectController::SendUnlockMessageFromClient(LobbyPlayer& lobbyPl, LevelName targetLevel) {
    MsgPortalHasUnlock message;
    message.PlayerNetworkNumber = lobbyPl.networkNumber;
    message.LevelWithUnlock = targetLevel;
    Net::SendToHost(message);
    Audio::Post("UI_Lobby_Level_UnlockIsAvailable", GetObject());
    UnlockInLevel = targetLevel;
}

void LevelSelectController::SetUnlockForPlayer(LobbyPlayer& lobbyPl, LevelName targetLevel) {
    if (!Net::IsHost()) return;
    // Clean-up comes first, so if it turns off the sign on this same level, the last step lights
    // it again.
    RemoveUnlocksWithNoPlayer();
    // A peer's first mark stays until it leaves.
    if (!unlockQuestionMarks.contains(lobbyPl.playerNodeID)) unlockQuestionMarks[lobbyPl.playerNodeID] = targetLevel;
    if (Ref<LevelPortal> portal = FirstRegularPortalTo(targetLevel)) portal->levelHasUnlock = true;
}

void LevelSelectController::RemoveUnlocksWithNoPlayer() {
    if (!Net::IsHost()) return;
    Ref<LobbyManager> session = LobbyManager::instance();
    // Without a session the list is empty, and every mark then counts as left behind.
    const std::vector<Ref<LobbyPlayer>> present =
        session ? session->GetLobbyPlayers() : std::vector<Ref<LobbyPlayer>>();
    // The nodes are collected first because erasing from the map inside the loop over it could
    // invalidate the iteration.
    std::vector<unsigned> gone;
    for (const auto& [node, level] : unlockQuestionMarks) {
        const bool here = std::ranges::any_of(
            present, [node](const Ref<LobbyPlayer>& player) { return player && player->playerNodeID == node; });
        if (!here) gone.push_back(node);
    }
    for (unsigned node : gone) {
        // The level is copied out before the erase, which destroys the entry. The erase in turn
        // has to precede the shared test, or this peer's own mark would count as another one
        // waiting there.
        const LevelName level = *unlockQuestionMarks.find(node);
        unlockQuestionMarks.erase(node);
        Ref<LevelPortal> portal = FirstRegularPortalTo(level);
        if (!portal) continue;
        // The sign stays for the peer that still waits there; the other marks go at the next clean-up.
        const bool shared =
            std::ranges::any_of(unlockQuestionMarks, [level](const auto& mark) { return mark.second == level; });
        if (shared) return;
        portal->levelHasUnlock = false;
    }
}

void LevelSelectController::setClientCharacterUnlocks() {
    for (const Ref<LobbyStartPoint>& point : StartingPoints) {
        Ref<Character> character = point ? point->FindInChildren<Character>(Inactive::Include) : nullptr;
        if (!character) continue;
        // The shift binds tighter than &, so this reads the one bit at the animal's number. With a
        // mask of 5 (binary 101), animals 0 and 2 are enabled and animal 1 is disabled. The animal
        // is the start point's, not the character's own field.
        const bool unlocked = (unlockedCharacters >> static_cast<int>(point->AssociatedCharacter) & 1) != 0;
        unlocked ? character->Enable(true) : character->Disable(false);
    }
}

}  // namespace brambleton
