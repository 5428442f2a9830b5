/*
 * Brings unlocks that are due into the level as boxes. ProcessNextUnlocks reports each pending
 * unlock to the host as a message of plain identifiers. ShowUnlock turns such a message back into
 * an unlock from the local library, copies it under the controller and has CreateUnlockBox place a
 * box for it. unlockNumber counts the boxes and so moves each to the next location.
 */
#include "engine/net/net.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/match/control/match_kit.h"
#include "game/match/game_control.h"
#include "game/net/messages/match_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/unlocks/unlock_box.h"
#include "game/saves/unlocks/unlock_info.h"
#include "game/saves/unlocks/unlock_info_library.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

// Which fields of the message matter depends on its type: a level unlock ignores the character, an
// outfit needs character and number. Null means that there is nothing to show, as with no library
// or a character unlock for NONE.
const UnLockInfo* FindUnlock(const MsgUnlockAvailable& message) {
    const UnlockInfoLibrary* library = UnlockInfoLibrary::Instance();
    if (!library) return nullptr;
    switch (message.UnlockType) {
        case UnlockType::Level: return library->GetLevelUnlock(message.AssociatedLevel);
        case UnlockType::Outfit: return library->GetOutfitUnlock(message.AssociatedCharacter, message.OutfitNumber);
        case UnlockType::Character:
            if (message.AssociatedCharacter == Animals::NONE) return nullptr;
            return library->GetCharacterUnlock(message.AssociatedCharacter);
    }
    return nullptr;
}

}  // namespace

void GameControl::ProcessNextUnlocks() {
    const GameSettings& settings = GameSettings::GetInstance();
    for (const auto& [player, pending] : GameState::GetInstance().nextUnlocks) {
        // The debug unlock stands in for every pending entry, even an empty one, but it adds none:
        // without entries in nextUnlocks nothing is sent.
        const UnLockInfo* unlock = settings.UseDebugUnlock ? Template<UnLockInfo>(settings.DebugUnlock).Get() : pending;
        if (!player || !unlock) continue;
        MsgUnlockAvailable message;
        message.UnlockType = unlock->unlockType;
        message.AssociatedCharacter = unlock->AssociatedCharacter;
        message.AssociatedLevel = unlock->AssociatedLevel;
        message.OutfitNumber = unlock->OutfitMaskNumber();
        message.DisplayName = player->playerName;
        message.connid = Net::OwnConnectionId();
        message.playerLocalNumber = player->localNumber;
        Net::SendToHost(message);
    }
}

void GameControl::ShowUnlock(const MsgUnlockAvailable& message) {
    const UnLockInfo* original = FindUnlock(message);
    // The check for empty locations also protects CreateUnlockBox, which takes a remainder by
    // their number.
    if (!original || !LevelLayout || LevelLayout->UnlockSpawnLocations.empty()) return;
    Ref<UnLockInfo> unlock = Instantiate(*original, {.parent = &GetObject()});
    unlock->DisplayName = message.DisplayName;
    unlock->unlockType = message.UnlockType;
    // Local player numbers mean something only on their own machine, so the connection is compared
    // as well.
    unlock->IsLocal = message.connid == Net::OwnConnectionId();
    unlock->forPlayerLocalNumber = message.playerLocalNumber;
    CreateUnlockBox(*unlock);
}

void GameControl::CreateUnlockBox(UnLockInfo& unlockInfo) {
    const GameSettings& settings = GameSettings::GetInstance();
    const std::vector<Ref<Object>>& locations = LevelLayout->UnlockSpawnLocations;
    // The remainder below wraps this around: with 3 locations and an offset of 2, the first box
    // goes to index 2 and the second to 3 % 3 = 0.
    const size_t place = settings.UseDebugUnlockPosition ? settings.DebugUnlockPosition : unlockOffset + unlockNumber;

    Ref<UnLockBox> box = kit->UnLockBoxTemplate.Instantiate(
        {.position = locations[place % locations.size()]->Position(), .rotation = NoRotation});
    box->SetupUnlockTextAndImage(unlockInfo);
    AddBlock(*box);
    ++unlockNumber;
}

}  // namespace brambleton
