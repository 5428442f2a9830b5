/*
 * Shows the quit choices that fit the place and carries out the one that is clicked. Each action
 * handler first tests the triggered flag, then sets it through Trigger, and only then passes on to
 * the round, the matchmaker or the program's exit. Nothing here clears the flag, so a screen
 * serves one action. Apart from that, the update shows a warning while challenge times are still
 * waiting to be uploaded.
 */
#include "game/tablet/screens/tablet_quit_screen.h"

#include "engine/net/net.h"
#include "engine/scene/frame/frame.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/stages/round_control.h"
#include "game/core/state/game_state.h"
#include "game/cursors/cursor.h"
#include "game/cursors/pick_cursor.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/online/backend/challenge_time_cache.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletQuitScreen);

namespace {

// Accepts null, since several of the screen's elements are optional.
void Show(TabletStyledObject* element, bool shown) {
    if (element) element->GetObject().SetActive(shown);
}

/// A player who is being carried into a level must not be pulled out of it.
bool LockedForLoad(std::string_view warning) {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // Without a lobby nobody can be locked, so the action goes ahead.
    if (!session || !session->HasPlayersLockedForLoad()) return false;
    Log::Warning("{}", warning);
    return true;
}

// Empties the caller's reference before the object is torn down, so the player's field is already
// null by then. The object leaves its parent before it is destroyed, and a second call on the same
// field does nothing.
template <class Instance>
void Drop(Ref<Instance>& instance) {
    const Ref<Instance> taken = std::exchange(instance, nullptr);
    if (!taken) return;
    Object& object = taken->GetObject();
    object.SetParent(nullptr);
    object.Destroy();
}

}  // namespace

void TabletQuitScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
    fields.Optional("quitMobileButton", quitMobileButton);
    fields.Required("mainMenuQuitButton", mainMenuQuitButton);
    fields.Required("backToTreehouseButton", backToTreehouseButton);
    fields.Optional("quitToDesktopButton", quitToDesktopButton);
    fields.Optional("challengeTimesWarning", challengeTimesWarning);
    fields.Optional("quitConfirmation", quitConfirmation);
    fields.Required("buttonDisableGroup", buttonDisableGroup);
    fields.Operation<&TabletQuitScreen::OnClickReturnToTreehouse>("OnClickReturnToTreehouse");
    fields.Operation<&TabletQuitScreen::OnClickReturnToMainMenu>("OnClickReturnToMainMenu");
    fields.Operation<&TabletQuitScreen::OnClickQuitToDesktop>("OnClickQuitToDesktop");
    fields.Operation<&TabletQuitScreen::OnClickCancel>("OnClickCancel");
}

// Elements a case does not name keep the state they had. InGameHost is the one mode that leaves
// the treehouse button alone, and MainMenu the one that shows the confirmation text.
void TabletQuitScreen::Initialize(DisplayMode mode) {
    switch (mode) {
        case DisplayMode::MainMenu:
            Show(quitConfirmation.Get(), true);
            Show(mainMenuQuitButton.Get(), false);
            Show(backToTreehouseButton.Get(), false);
            break;
        case DisplayMode::Treehouse:
        case DisplayMode::InGameClient:
            Show(quitConfirmation.Get(), false);
            Show(backToTreehouseButton.Get(), false);
            Show(quitMobileButton.Get(), false);
            break;
        case DisplayMode::InGameHost:
            Show(quitConfirmation.Get(), false);
            Show(quitMobileButton.Get(), false);
            break;
    }
}

void TabletQuitScreen::Trigger() {
    // The flag is what stops further actions; disabling the group makes the buttons unusable as
    // well.
    triggered = true;
    buttonDisableGroup->SetDisabled(true);
}

void TabletQuitScreen::OnClickReturnToTreehouse(PickCursor*) {
    if (triggered) return;
    Trigger();
    ReturnToLobby();
}

void TabletQuitScreen::ReturnToLobby() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (!session) return;
    if (const Ref<NetworkPlayerTracker> tracker = session->PlayerTracker) {
        // Missing IDs only cause a warning: the players already known are still handled and the
        // round still ends.
        if (tracker->WaitingForIDs()) Log::Warning("Player tracker is still missing NetIDs");
        for (const NetId id : tracker->GetAllGameNetIDs()) {
            // A zero ID is skipped, as is an ID for which no player object is found.
            if (id == 0) continue;
            const Ref<GamePlayer> player = Net::Find<GamePlayer>(id);
            if (!player) continue;
            // Characters and cursors go before EndGame below, so the round ends without them.
            Drop(player->CharacterInstance);
            Drop(player->CursorInstance);
        }
    }
    // Outside a round there is nothing to end, and only the clean-up above takes effect.
    if (const Ref<IRoundControl> match = IRoundControl::Current()) match->EndGame();
}

void TabletQuitScreen::OnClickReturnToMainMenu(PickCursor*) {
    // The load check comes first and returns before Trigger, so a click refused during loading
    // does not use up the screen: the same button works again once nobody is locked.
    if (LockedForLoad("Ignored ReturnToMainMenu -- found a player that was locked for load") || triggered) return;
    Trigger();
    Matchmaker::Instance().ReturnToMainMenu(std::nullopt);
}

void TabletQuitScreen::OnClickQuitToDesktop(PickCursor*) {
    if (LockedForLoad("Ignored ExitProgram -- found a player that was locked for load") || triggered) return;
    Trigger();
    Matchmaker::Instance().LeaveLobby("", UserMsgPriority::lo);
    QuitGame();
}

void TabletQuitScreen::QuitGame() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // The message goes out only if this machine is host of both the lobby and the network session,
    // and it is sent before the clean-up and the quit request that follow.
    if (session && session->IsHost() && Net::IsHost()) Net::SendToAll(MsgHostEndedGame{});
    GameState::GetInstance().CleanupBeforeQuit();
    Frame::RequestQuit();
}

void TabletQuitScreen::OnUpdate() {
    TabletScreen::OnUpdate();
    const bool waiting = ChallengeTimeCache::HasDataLeftToUpload();
    // The label is touched only when the answer flips. If data waits from frame 10 to frame 50, it
    // is shown at 10 and hidden at 51.
    if (waiting == showingChallengeTimesWarning) return;
    showingChallengeTimesWarning = waiting;
    Show(challengeTimesWarning.Get(), waiting);
}

}  // namespace brambleton
