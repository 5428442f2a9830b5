/*
 * Common steps of a networked player: the skin test, the name hook and two waits, one for this
 * copy's own start-up flag and one for the owning peer's.
 */
#include "game/net/players/session_player.h"

#include "engine/net/net.h"
#include "engine/system/containers.h"
#include "game/core/util/async_command.h"
#include "game/net/players/player_avatar.h"

namespace brambleton {

bool SessionPlayer::IsWearingSkin() const {
    // Slot 3 counts only if the list reaches it, so a list of three entries means no skin.
    constexpr int skinSlot = 3;
    return IsValidIndex(characterOutfitsList, skinSlot) && characterOutfitsList[skinSlot] != -1;
}

void SessionPlayer::OnNameChanged(PlayerCharacter* character) {
    ValidatedDisplayName = playerName;
    if (character) character->ShowName(playerName);
}

void SessionPlayer::RunAfterInitialized(Component& self, std::function<void()> onConditionMet) {
    // The condition reads `this` while the routine runs on `self`, so this object must live as
    // long as `self` does.
    self.StartRoutine(AsyncCommand::WaitForCondition([this] { return initialized; }, std::move(onConditionMet)));
}

// Ends at once on the host or for the peer's own player; elsewhere it looks again each frame.
Routine SessionPlayer::WaitForOwner(Ref<NetComponent> self) {
    while (!Net::IsHost() && !self->IsOwnPlayer() && !InitializedByLocalPlayer) co_await NextFrame();
}

}  // namespace brambleton
