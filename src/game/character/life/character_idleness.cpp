// Online, a player who leaves the controls alone holds everyone up. The character counts the time and shows the last
// seconds; what happens at the limit is up to the round controller.

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/system/text/enum_names.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/character/character_common_state.h"
#include "game/character/life/character_item_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/life/running_match.h"
#include "game/core/players/player.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/controller.h"
#include "game/net/command_refusal.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"

namespace brambleton {

namespace {

constexpr float IdleAfter = 1;  ///< Seconds without input.

float IdleLimit() {
    return static_cast<float>(GameSettings::GetInstance().CurrentLobbyAFKAutoKickTime);
}

// Takes the average ping off a remaining time, in seconds, to make up for the time a message
// spends on its way.
float LessPing(float seconds) {
    return seconds - LobbyManager::instance()->GetAveragePingToServer();
}

}  // namespace

// Runs the countdown on both sides. The player's own peer starts it from controller input and
// stops it on activity; other peers cannot see that input, so they count only while
// AFKWarningEnabled, which the remote calls switch on and off.
void Character::TrackIdleness() {
    // A changed limit starts the count over, so time gathered under a long limit cannot overrun a
    // shorter one at once. The first call also lands here, as maxAFKTime starts at 0.
    if (std::exchange(items->maxAFKTime, IdleLimit()) != IdleLimit()) items->afkTimer = 0;

    const LobbyManager* lobby = LobbyManager::instance();
    if (!lobby || !lobby->IsInOnlineGame() || items->maxAFKTime <= 0) {
        items->afkTimer = 0;
        return HideAFKWarning();
    }
    if (!RunningMatch::IsVersus()) return;

    if (common->associatedGamePlayer && common->associatedGamePlayer->LocalPlayer && !items->ignoreAFK) {
        // Being dead, finished or waiting is no idleness, so those states end the countdown just
        // as input does.
        if (!IsControllerAFK() || life->dying || life->dead || life->success || Waiting) return DisableAFKWarning();
    } else if (!items->AFKWarningEnabled) {
        return;
    }
    items->afkTimer += Time::UnscaledDelta();
    SetAFKWarningTime(items->maxAFKTime - items->afkTimer);
}

// Hiding alone would not last: ignoreAFK also keeps SetAFKWarningTime from showing the warning
// again if a countdown is still running.
void Character::StopTrackingIdleness() {
    items->ignoreAFK = true;
    HideAFKWarning();
}

// Without a local player or controller the answer is false, so nobody is counted idle for lack of
// a device. The count begins only after IdleAfter: with a limit of 60 it runs out about 61 seconds
// after the last input.
bool Character::IsControllerAFK() const {
    const Player* player = common->associatedGamePlayer ? common->associatedGamePlayer->LocalPlayer.Get() : nullptr;
    const Controller* controller = player ? player->UseController().Get() : nullptr;
    return controller && controller->TimeSinceLastInput > IdleAfter;
}

bool Character::HasExceededAFKLimit() const {
    // Comparing the stored limit with the current setting rules out a timer that was gathered
    // under another limit, until TrackIdleness has reset it.
    return items->AFKWarningEnabled && items->maxAFKTime == IdleLimit() && items->maxAFKTime > 0 &&
           items->afkTimer > items->maxAFKTime;
}

// The first call with time left switches the countdown on and, with authority, tells the other
// peers; later calls only redraw the warning.
void Character::SetAFKWarningTime(float timeLeft) {
    if (timeLeft > 0 && !std::exchange(items->AFKWarningEnabled, true)) {
        // Turns time left back into time spent, which puts a remote peer in step. With a limit of
        // 60 and a ping of 0.1, a start at 59.9 is sent as 59.8 and read as 59.7, so the remote
        // timer begins at 0.3.
        items->afkTimer = IdleLimit() - timeLeft;
        if (HasAuthority()) CmdEnableAFKWarning(LessPing(timeLeft));
    }

    const bool near = timeLeft > 0 && timeLeft < GameSettings::GetInstance().AFKWarningTime && !items->ignoreAFK;
    items->AFKWarningCanvas->SetActive(near);
    if (!near) return;
    // Rounded up, so 4.2 seconds shows as 5 and the number never reads 0 while time remains.
    items->AFKWarningText->SetText(
        fmt::format("{} {}", Localization::Translate("Network/AFK Warning"), CeilToInt(timeLeft)));
}

void Character::HideAFKWarning() {
    items->AFKWarningCanvas->SetActive(false);
}

void Character::DisableAFKWarning() {
    // TrackIdleness calls this on each step of an active player, so only the step that ends a
    // running countdown goes on to send the command.
    if (!std::exchange(items->AFKWarningEnabled, false)) return;
    HideAFKWarning();
    items->afkTimer = 0;
    if (HasAuthority()) CmdDisableAFKWarning();
}

void Character::CmdEnableAFKWarning(float timeLeft) {
    COMMAND(CmdEnableAFKWarning, timeLeft);
    // The peers compute their timers from this number, so one that fails the check is not passed
    // on.
    if (!CheckFinite("Character:CmdEnableAFKWarning", fmt::format("Character {}", GetNetId()), timeLeft)) return;
    RpcEnableAFKWarning(timeLeft);
}

void Character::RpcEnableAFKWarning(float timeLeft) {
    REMOTE_CALL(RpcEnableAFKWarning, timeLeft);
    // The peer with authority started the countdown itself. The others take off their own ping as
    // well, for the second leg from host to peer.
    if (!HasAuthority()) SetAFKWarningTime(LessPing(timeLeft));
}

void Character::CmdDisableAFKWarning() {
    COMMAND(CmdDisableAFKWarning);
    RpcDisableAFKWarning();
}

void Character::RpcDisableAFKWarning() {
    REMOTE_CALL(RpcDisableAFKWarning);
    if (!HasAuthority()) DisableAFKWarning();
}

void Character::CmdIShouldBeKicked(KickReasons kickReason) {
    COMMAND(CmdIShouldBeKicked, kickReason);
    // A client's own word can only be that it sat idle: the host's and the vote's kicks are the host's to tell.
    if (Net::CommandSender() && kickReason != KickReasons::AFK) {
        return RefuseCommand(
            "Character:CmdIShouldBeKicked",
            fmt::format("Character {} may not ask to be kicked for {}: a client may only say it is idle", GetNetId(),
                        EnumName(kickReason)));
    }
    LobbyManager::instance()->IssueKickMessage(networkNumber, kickReason);
}

float Character::TimeSpentAFK() const {
    return items->afkTimer;
}

}  // namespace brambleton
