/*
 * Decides which level, character or outfit the local players can earn next and marks the lobby
 * door where it waits. checkForAvailableUnlocks walks the local players, and OfferUnlock tests a
 * save in a fixed order: first level to earn, further levels, characters, outfits. The choice goes
 * into GameState's nextUnlocks, and SendUnlockMessageFromClient tells the host which level holds
 * it. On the host, SetUnlockForPlayer keeps one level per peer in unlockQuestionMarks and lights
 * the portal's sign, while RemoveUnlocksWithNoPlayer takes back the marks of peers that left.
 * setClientCharacterUnlocks stands apart and switches the start point characters by a bit mask.
 */
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "engine/system/text/enum_names.h"
#include "game/character/character.h"
#include "game/core/levels/level_table.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/state/game_state.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/lobby_start_point.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/lobby/portals/level_portal.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/unlocks/unlock_info.h"

namespace brambleton {
namespace {

/// Matches since the last unlock of that kind, beyond which another is offered.
constexpr int GamesBetweenUnlocks = 2;
// Compared with the total of matches played, not with those since the last unlock: at 2 no outfit
// is offered, at 3 one can be.
constexpr int GamesBeforeOutfits = 3;
constexpr float OutfitChance = 0.333F;
// Portals whose target has this value or a higher one are left out of the outfit draw, so 99
// passes and 100 does not.
constexpr int FirstNonLevelValue = 100;

int Value(LevelName level) {
    return static_cast<int>(level);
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

/// Null where the unlock library has none.
Ref<UnLockInfo> UnlockOfLevel(const std::vector<Ref<UnLockInfo>>& list, LevelName level) {
    auto found = std::ranges::find_if(list, [level](const Ref<UnLockInfo>& unlock) {
        return unlock && unlock->unlockType == UnlockType::Level && unlock->AssociatedLevel == level;
    });
    return found == list.end() ? nullptr : *found;
}

Ref<UnLockInfo> UnlockOfAnimal(const std::vector<Ref<UnLockInfo>>& list, Animals animal) {
    auto found = std::ranges::find_if(list, [animal](const Ref<UnLockInfo>& unlock) {
        return unlock && unlock->unlockType == UnlockType::Character && unlock->AssociatedCharacter == animal;
    });
    return found == list.end() ? nullptr : *found;
}

// Levels of other stages and BLANKLEVEL pass without a look at the save. A stage with no levels of
// its own therefore counts as fully played.
bool PlayedEveryStepOfStage(const SaveFileData& save, int stage) {
    return std::ranges::all_of(BuiltInLevels(), [&](const LevelEntry& level) {
        return level.unlockStage != stage || level.Level() == LevelName::BLANKLEVEL ||
               CountAt(save, Stats::LevelsPlayed, level.value) > 0;
    });
}

}  // namespace

bool LevelSelectController::HasRegularPortalTo(LevelName level) const {
    return FirstRegularPortalTo(level);
}

// Custom level portals are skipped even when their target matches. If several regular portals lead
// to the level, the one earliest in portals is used, so the sign is set and cleared on the same
// door as long as that order holds.
Ref<LevelPortal> LevelSelectController::FirstRegularPortalTo(LevelName level) const {
    for (const Ref<LevelPortal>& portal : portals) {
        if (portal && !portal.As<CustomLevelPortal>() && portal->targetLevel() == level) return portal;
    }
    return nullptr;
}

// The level must be open already and have both a regular portal and a scene, because the player
// has to enter it to reach the character.
bool LevelSelectController::CheckCharacterUnlockInLevel(LevelName targetLevel, Animals animal) const {
    const SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
    if (!IsLevelUnlocked(save, Value(targetLevel)) || IsAnimalUnlocked(save, animal)) return false;
    if (!HasRegularPortalTo(targetLevel) || !CanBePlayed(targetLevel)) return false;
    Log::Info("{} ready to unlock", EnumName(animal));
    return true;
}

// Old offers are cleared before anything can return, so a failed search leaves none behind. The
// search stops at the first local player who gets an offer.
void LevelSelectController::checkForAvailableUnlocks() {
    GameState& state = GameState::GetInstance();
    state.nextUnlocks.clear();
    Ref<LobbyPlayer> first = GetFirstLocalLobbyPlayer();
    if (!first) return Log::Error("Could not find a local lobby player!");

    for (Player* player : PlayerManager::GetInstance().Players()) {
        Ref<LobbyPlayer> lobbyPl = player ? player->AssociatedLobbyPlayer() : nullptr;
        if (!lobbyPl || !lobbyPl->IsLocalPlayer()) continue;
        SaveFileData* save = StatTracker::Instance().GetSaveFileDataForLocalPlayer(player->Number, false);
        // The message goes out in the name of the first local player, while the unlock itself is
        // stored under the player whose save earned it.
        if (save && OfferUnlock(*lobbyPl, *save, *first)) return;
    }
}

// Returns true to end the search over all local players. The order of the blocks is the priority:
// a level that qualifies keeps characters and outfits from being looked at.
bool LevelSelectController::OfferUnlock(LobbyPlayer& lobbyPl, const SaveFileData& save, LobbyPlayer& first) {
    GameState& state = GameState::GetInstance();

    // The first level to earn comes as soon as those of a fresh save have been played, without waiting for matches.
    const LevelEntry* firstEarned = FirstEarnedLevel();
    // An unlock waits behind the door of the level before it, since the new level's own door is
    // still closed to the player.
    const LevelEntry* firstDoor = firstEarned ? UnlockPredecessor(*firstEarned) : nullptr;
    if (firstDoor && PlayedEveryStepOfStage(save, firstDoor->unlockStage) &&
        !IsLevelUnlocked(save, firstEarned->value) && CanBePlayed(firstEarned->Level())) {
        Log::Info("{} ready to unlock", firstEarned->name);
        state.nextUnlocks[&lobbyPl] = UnlockOfLevel(LevelUnlocks, firstEarned->Level());
        if (HasRegularPortalTo(firstDoor->Level())) {
            SendUnlockMessageFromClient(first, firstDoor->Level());
            return true;
        }
    }

    // The comparison is strict: with the limit at 2, a counter of 2 is too low and 3 opens the
    // search.
    if (Count(save, Stats::GamesSinceLastLevelUnlocked) > GamesBetweenUnlocks) {
        // Walked in unlock order, and the first level that qualifies ends the search, so levels
        // are earned one after the other.
        for (const LevelEntry* next : LevelsInUnlockOrder()) {
            const LevelEntry* before = UnlockPredecessor(*next);
            // A level without a predecessor has no door in which it could wait.
            if (!before) continue;
            const bool qualifies = CountAt(save, Stats::LevelsPlayed, before->value) >= 1 &&
                                   IsLevelUnlocked(save, before->value) && !IsLevelUnlocked(save, next->value) &&
                                   CanBePlayed(next->Level());
            if (!qualifies) continue;
            if (HasRegularPortalTo(before->Level())) {
                Log::Info("{} ready to unlock", next->name);
                state.nextUnlocks[&lobbyPl] = UnlockOfLevel(LevelUnlocks, next->Level());
                SendUnlockMessageFromClient(first, before->Level());
            }
            return true;
        }
    }

    // Characters have a counter of their own, so a recent level unlock does not by itself hold
    // them back.
    if (Count(save, Stats::GamesSinceLastCharacterLevelUnlocked) > GamesBetweenUnlocks) {
        for (const LevelEntry& level : BuiltInLevels()) {
            // Unlike a level, a character waits in the level it is paired with in the table, not
            // in the one before.
            if (level.animal == Animals::NONE || !CheckCharacterUnlockInLevel(level.Level(), level.animal)) continue;
            state.nextUnlocks[&lobbyPl] = UnlockOfAnimal(CharacterUnlocks, level.animal);
            SendUnlockMessageFromClient(first, level.Level());
            return true;
        }
    }

    const bool* guaranteed = state.guaranteedUnlocks.find(&lobbyPl);
    // OfferOutfit sets the guaranteed flag once it has made an offer, so a later search for the
    // same lobby player no longer depends on the roll.
    const bool lucky = Random().Value() < OutfitChance || (guaranteed && *guaranteed);
    // The minimum of matches also holds for a guaranteed outfit.
    if (Count(save, Stats::GamesPlayed) < GamesBeforeOutfits || !lucky) return false;
    return OfferOutfit(lobbyPl, save, first);
}

// Picks a door at random first and an outfit second; the two are independent, so the outfit's
// character need not belong to the level.
bool LevelSelectController::OfferOutfit(LobbyPlayer& lobbyPl, const SaveFileData& save, LobbyPlayer& first) {
    std::vector<Ref<LevelPortal>> candidates;
    for (const Ref<LevelPortal>& portal : portals) {
        if (!portal || portal.As<CustomLevelPortal>() || !portal->GetObject().IsActive()) continue;
        const int level = Value(portal->targetLevel());
        if (level != Value(LevelName::BLANKLEVEL) && level < FirstNonLevelValue && CanBePlayed(portal->targetLevel())) {
            candidates.push_back(portal);
        }
    }
    // The caller must make sure that at least one active regular portal leads to a playable level,
    // since Pick needs something to choose from.
    if (candidates.empty()) throw std::runtime_error("No portal can hold an outfit");
    const LevelName level = Random().Pick(candidates)->targetLevel();

    // Shuffles the member list itself, so that taking the first outfit that fits below amounts to
    // a random choice. Nothing may rely on the order of OutfitUnlocks.
    Random().Shuffle(OutfitUnlocks);
    const auto* outfitsUnlocked = &save.GetStat(Stats::OutfitsUnlocked);
    for (const Ref<UnLockInfo>& outfit : OutfitUnlocks) {
        if (!outfit || !IsAnimalUnlocked(save, outfit->AssociatedCharacter)) continue;
        const int animal = static_cast<int>(outfit->AssociatedCharacter);
        const int owned = outfitsUnlocked && animal < static_cast<int>(outfitsUnlocked->values.size())
                              ? outfitsUnlocked->values[animal]
                              : 0;
        // The saved value holds one character's outfits as bits. With 5 saved (binary 101), a mask
        // of 4 gives 4 and the outfit is skipped, while a mask of 2 gives 0 and it is offered.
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

// Does nothing except on the host, which alone keeps the marks.
void LevelSelectController::SetUnlockForPlayer(LobbyPlayer& lobbyPl, LevelName targetLevel) {
    if (!Net::IsHost()) return;
    // Clean up first, so that marks of departed peers are gone before a new one is added.
    RemoveUnlocksWithNoPlayer();
    // A peer's first mark stays until it leaves.
    if (!unlockQuestionMarks.contains(lobbyPl.playerNodeID)) unlockQuestionMarks[lobbyPl.playerNodeID] = targetLevel;
    if (Ref<LevelPortal> portal = FirstRegularPortalTo(targetLevel)) portal->levelHasUnlock = true;
}

void LevelSelectController::RemoveUnlocksWithNoPlayer() {
    if (!Net::IsHost()) return;
    Ref<LobbyManager> session = LobbyManager::instance();
    const std::vector<Ref<LobbyPlayer>> present =
        session ? session->GetLobbyPlayers() : std::vector<Ref<LobbyPlayer>>();
    std::vector<unsigned> gone;
    // The nodes are collected first and erased afterwards, because erasing from the map inside
    // this loop would disturb the iteration. Without a session nobody is present and all marks go.
    for (const auto& [node, level] : unlockQuestionMarks) {
        const bool here = std::ranges::any_of(
            present, [node](const Ref<LobbyPlayer>& player) { return player && player->playerNodeID == node; });
        if (!here) gone.push_back(node);
    }
    for (unsigned node : gone) {
        // Copied before the erase, which destroys the stored value.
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

// Bit n of unlockedCharacters stands for the animal with the value n. With 5 (binary 101), animals
// 0 and 2 are enabled and animal 1 is disabled.
void LevelSelectController::setClientCharacterUnlocks() {
    for (const Ref<LobbyStartPoint>& point : StartingPoints) {
        Ref<Character> character = point ? point->FindInChildren<Character>(Inactive::Include) : nullptr;
        if (!character) continue;
        const bool unlocked = (unlockedCharacters >> static_cast<int>(point->AssociatedCharacter) & 1) != 0;
        unlocked ? character->Enable(true) : character->Disable(false);
    }
}

}  // namespace brambleton
