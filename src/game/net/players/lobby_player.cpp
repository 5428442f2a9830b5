/*
 * Keeps one player of the session across scenes, from taking a seat to leaving the lobby. On its
 * own machine it claims a free local player, builds a name and rating, creates the emotes and
 * reports all this by command; on the others it only waits for its owner and looks up the lobby
 * objects. Commands that could harm other players, such as those for back-end ids, machine numbers
 * and seats, are checked before anything is stored. Destruction runs the setup backwards: it
 * announces the departure, drops the emotes, frees the seat and controller and clears the player
 * from the tracker.
 */
#include "game/net/players/lobby_player.h"

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/net_connection.h"
#include "engine/net/synced_state.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/platform/platform_services.h"
#include "game/core/platform/sign_in_service.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/controller.h"
#include "game/net/chat_events.h"
#include "game/net/command_refusal.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player_events.h"
#include "game/net/players/network_player_tracker.h"
#include "game/net/players/skill_ratings.h"

namespace brambleton {
namespace {

/// The rating of someone who has never played.
constexpr double DefaultSkillMean = 25;
// The deviation is a third of the mean, 25 / 3 or about 8.33, so three deviations below the mean
// end at 0.
constexpr SkillRating UnratedSkill{DefaultSkillMean, DefaultSkillMean / 3};

constexpr float QualityReportInterval = 1;         ///< Seconds.
constexpr float MachineNameCheckInterval = 0.25f;  ///< Seconds.

// Seats numbered above MaxPlayers do not count as free. Null means that each seat in range is
// taken, or that nobody is seated at all.
Player* FirstUnconnectedPlayer() {
    for (Player* player : PlayerManager::GetInstance().SeatedPlayers()) {
        if (!player->Connected && player->Number <= GameSettings::GetInstance().MaxPlayers) return player;
    }
    return nullptr;
}

}  // namespace

REGISTER_COMPONENT(LobbyPlayer);

void LobbyPlayer::Describe(Fields& fields) {
    fields.Required("EmoteSystemTemplate", EmoteSystemTemplate);
}

// The name has a hook so that a received change also reaches the character. Fields that the owner
// writes on its own copy need a command as well, as BindLocalPlayer shows for the number and the
// name.
void LobbyPlayer::DescribeSynced(SyncedState& state) {
    state.Add(LockedForLoad, characterNetID, cursorNetID, playerNodeID, IsHost, GSID, platformUniqueID, platform,
              hasVerifiedSocialAccount, networkNumber, localNumber, PickedAnimal, playerStatus, PlayerColor,
              characterOutfitsList, SteamID, ConnectionQuality, handicap);
    state.AddWithHook(playerName, [this] { OnNameChanged(characterInstance); });
    state.Add(MainUser, SkillMean, SkillStdDev, InitializedByLocalPlayer);
}

void LobbyPlayer::OnStart() {
    GetObject().KeepAcrossScenes();
    StartRoutine(InitPlayer());
}

Routine LobbyPlayer::InitPlayer() {
    co_await WaitForOwner(this);
    GetObject().SetPosition(Vec3());
    if (!IsOwnPlayer()) {
        initialized = true;
        FindLobbyObjects();
    } else if (Player* player = FirstUnconnectedPlayer()) {
        // The owner's part runs in this order because StartAsOwner needs the controller, which is
        // reached through the LocalPlayer that is set here. No wait lies between finding the seat
        // and marking it connected, so two lobby players starting on one machine cannot take the
        // same one.
        BindLocalPlayer(*player);
        StartAsOwner();
    } else {
        // Whoever asked for this slot has left meanwhile.
        Log::Warning("No unconnected players for lobby player");
        // Leaves before the created event is sent and without setting initialized, so actions held
        // back by RunAfterInitialized are not released from here.
        RemovePlayer();
        co_return;
    }
    // Sent in both remaining cases only after initialized is set, so listeners meet a player that
    // is ready.
    GameEventManager::SendEvent(LobbyPlayerCreatedEvent{&GetObject()});
}

void LobbyPlayer::BindLocalPlayer(Player& player) {
    realIsLocalPlayer = true;
    localNumber = player.Number;
    CmdSetPlayerNumber(localNumber);

    // The player in seat 1 is the machine's main user. The others at the same machine share the
    // account and are told apart by a number.
    MainUser = localNumber == 1;
    IPlatformServices* platform = IPlatformServices::Find();
    const std::string account = platform ? platform->SignIn().DisplayName() : "";
    // With an account called Robin, seat 1 becomes "Robin" and seat 2 "Robin 2". Without a
    // platform or a display name they are "Player" and "Player 2".
    playerName = (account.empty() ? "Player" : account) + (MainUser ? "" : " " + std::to_string(localNumber));
    SkillRatings* ratings = SkillRatings::Find();
    // Falls back to the unrated values both when there is no rating store and when the store knows
    // nothing of this seat.
    const SkillRating rating = ratings ? ratings->RatingOf(localNumber).value_or(UnratedSkill) : UnratedSkill;
    CmdSetPlayerInfo(playerName, rating.Mean, rating.StdDev, Net::IsHost(), "", LocalMachinePlatform);

    // From here on FirstUnconnectedPlayer passes this seat over.
    player.Connected = true;
    LocalPlayer = &player;
    player.SetAssociatedLobbyPlayer(this);
}

void LobbyPlayer::StartAsOwner() {
    const Ref<PlayerEmotes> emotes = EmoteSystemTemplate.Instantiate();
    EmoteSystem = emotes->AsEmoteSystem();
    emotes->LobbyPlayer = this;
    emotes->GetObject().KeepAcrossScenes();
    // A seat without a controller still gets its emotes, but nothing feeds them input.
    if (Controller* controller = LocalController()) {
        controller->AddReceiver(emotes);
        if (controller->IsKeyboard()) GameEventManager::SendEvent(KeyboardChatterEvent{this});
    }
    ChangeListener(true);

    StartRoutine(TakeTheMachinesName());
    CmdSetMainUser(MainUser);
    // One join message for each machine, not for each player at it. It is sent after
    // CmdSetPlayerInfo, because CmdSendJoinMessage announces the name that command has stored.
    if (MainUser) CmdSendJoinMessage();
    StartRoutine(checkQuality());

    initialized = true;
    // Comes at the end, when the commands for number, info and main user have been sent.
    CmdSetInitializedByLocalPlayer();
}

void LobbyPlayer::RunAfterInitialized(std::function<void()> onConditionMet) {
    SessionPlayer::RunAfterInitialized(*this, std::move(onConditionMet));
}

Routine LobbyPlayer::TakeTheMachinesName() {
    // Through a relay the machine's name is the relay's answer to its joining the room, which comes after this player
    // was made if an earlier answer was lost. Without a relay no name ever comes.
    while (!GameSettings::GetInstance().matchInfo) co_await Seconds(MachineNameCheckInterval);
    // The owner's copy is set at once; the command below brings the same number to the host, which
    // compares it with the sender's connection.
    playerNodeID = GameSettings::GetInstance().matchInfo->nodeId;
    CmdSetNodeID(playerNodeID);
}

Routine LobbyPlayer::checkQuality() {
    while (true) {
        // While there is no session, or the object is not spawned or the peer not connected, a
        // round is skipped but the loop goes on, so reports resume by themselves.
        if (Ref<LobbyManager> session = LobbyManager::instance(); session && IsSpawned() && Net::IsConnected()) {
            MsgConnectionQuality report;
            report.NetworkPlayerNumber = networkNumber;
            report.Quality = session->GetConnectionQuality();
            Net::SendToHost(report);
        }
        co_await Seconds(QualityReportInterval);
    }
}

void LobbyPlayer::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, adding);
}

void LobbyPlayer::handleEvent(const GameEvent& event) {
    // Each voting message overwrites the lock: a vote that starts sets it, and one that reports no
    // started vote lifts it.
    if (auto* voting = MessageIn<MsgLobbyVoting>(event)) LockedForLoad = voting->VoteStarted;
}

void LobbyPlayer::OnDestroy() {
    // One that never reached a session leaves nothing behind.
    if (Scene::IsShuttingDown() || networkNumber == 0) return;
    Log::Warning("LobbyPlayer.OnDestroy for player {}", networkNumber);
    // Each of the other machines tells its own players, and only for the main user, so a machine
    // with three players leaves with one message. In the main menu there is no lobby left to tell.
    if (!LocalPlayer && MainUser && LobbyManagerManager::LastSceneLoaded() != "MainMenu") AnnounceLeaving();
    if (Ref<PlayerEmotes> emotes = Emotes()) emotes->GetObject().Destroy();
    // Listeners get the object itself, not just its number, and get it while LocalPlayer and the
    // tracker entries are still in place.
    GameEventManager::SendEvent(LobbyPlayerDestroyedEvent{this});
    LobbyManagerManager::Instance().MarkLobbyPlayerRemoved(networkNumber);
    if (LocalPlayer) ReleaseLocalPlayer();

    if (Ref<LobbyManager> session = LobbyManager::instance(); session && session->PlayerTracker) {
        session->PlayerTracker->RemoveLobbyPlayer(networkNumber);
        // Every peer drops the lobby player from its tracker, but only the host also drops the
        // player's own entry.
        if (session->IsHost()) session->PlayerTracker->RemovePlayer(networkNumber);
    }
}

void LobbyPlayer::ReleaseLocalPlayer() {
    // After the session its seat and controller may already serve someone new.
    PlayerManager& players = PlayerManager::GetInstance();
    const Player* seated = players.GetPlayer(LocalPlayer->Number);
    // The seat number is looked up again and compared with the player that was bound here. If
    // someone else holds it now, both seat and controller are left alone; if the seat is empty,
    // only the controller is still to be freed.
    if (seated && seated != LocalPlayer) return;

    Log::Info("Removing local player and controller associated with lobby player");
    if (seated) players.RemovePlayer(seated->Number);
    Controller* controller = LocalController();
    if (!controller) return;
    controller->RemovePlayer(LocalPlayer->Number);
    controller->AssociateCharacter(Animals::NONE, LocalPlayer->Number);
    // The event without a player takes back the one that StartAsOwner sent for a keyboard.
    if (controller->IsKeyboard()) GameEventManager::SendEvent(KeyboardChatterEvent{});
}

Controller* LobbyPlayer::LocalController() const {
    // Null on other machines, where no LocalPlayer is bound, and for a seat without a controller,
    // so callers have to test it.
    return LocalPlayer ? LocalPlayer->UseController().Get() : nullptr;
}

void LobbyPlayer::Announce(const std::string& name, Color nameColor, std::string_view term, Color color) const {
    GameEventManager::SendEvent(ChatAnnouncementEvent{{
        .NetworkNumber = networkNumber,
        .UserName = name,
        .UserNameColor = nameColor,
        .Message = Localization::Translate(term),
        .MessageColor = color,
        .GSID = GSID,
        .platformID = platformUniqueID,
        .platform = platform,
    }});
}

void LobbyPlayer::AnnounceLeaving() const {
    const GameSettings& settings = GameSettings::GetInstance();
    Log::Info("[Net] {} left the lobby", playerName);
    // A game started locally logs the departure but shows no chat line.
    if (settings.StartLocal) return;
    if (WasKicked) {
        Announce(playerName, Color::White, "Network/PlayerKicked", settings.SystemAlertColor);
    } else {
        Announce(playerName, Color::White, "Network/Someone left lobby", settings.SystemColor);
    }
}

void LobbyPlayer::CmdSendJoinMessage() {
    COMMAND(CmdSendJoinMessage);
    // The name travels as an argument, so the message does not depend on whether the synced name
    // has reached a peer yet.
    RpcShowJoinMessage(playerName);
}

void LobbyPlayer::RpcShowJoinMessage(const std::string& name) {
    REMOTE_CALL(RpcShowJoinMessage, name);
    // The call may arrive before InitPlayer is through, when it is not yet known whether the
    // player sits here. Waiting keeps the machine that joined from announcing itself. The name is
    // captured by value because the action can run after this call has returned.
    RunAfterInitialized([this, name] {
        if (IsLocalPlayer()) return;
        Log::Info("[Net] {} joined the lobby", name);
        const Color color = GameSettings::GetInstance().SystemColor;
        Announce(name, color, "Network/SomeoneJoined lobby", color);
    });
}

void LobbyPlayer::SetPlayerStatus(Status status) {
    // The local copy changes at once in any case. Only the player's own peer or one with authority
    // also sends the command; elsewhere the change stays local until synced state replaces it.
    if (IsLocalPlayer() || HasAuthority()) CmdSetPlayerStatus(status);
    playerStatus = status;
}

void LobbyPlayer::CmdSetPlayerStatus(Status status) {
    COMMAND(CmdSetPlayerStatus, status);
    if (!CheckDeclared("LobbyPlayer:CmdSetPlayerStatus", fmt::format("Player {}", networkNumber), status)) return;
    playerStatus = status;
}

int LobbyPlayer::SetPlayerHandicap(int newHandicap) {
    // Clamped here so that the caller gets back the value that will hold, and again in the
    // command, which cannot count on its argument having passed through this method.
    newHandicap = std::clamp(newHandicap, LeastHandicap, NoHandicap);
    CmdSetPlayerHandicap(newHandicap);
    return newHandicap;
}

void LobbyPlayer::CmdSetPlayerHandicap(int newHandicap) {
    COMMAND(CmdSetPlayerHandicap, newHandicap);
    handicap = std::clamp(newHandicap, LeastHandicap, NoHandicap);
}

void LobbyPlayer::CmdSetPlayerInfo(const std::string& newPlayerName, double skillMean, double skillStdDev, bool isHost,
                                   const std::string& id, SocialPlatform socialPlatform) {
    COMMAND(CmdSetPlayerInfo, newPlayerName, skillMean, skillStdDev, isHost, id, socialPlatform);
    constexpr std::string_view command = "LobbyPlayer:CmdSetPlayerInfo";
    const std::string who = fmt::format("Player {}", networkNumber);
    // A sender is present when the command came from another machine. The claim to be the host is
    // accepted only without one; a client that sends false passes.
    if (isHost && Net::CommandSender()) {
        return RefuseCommand(command, fmt::format("{} may not say that its machine hosts: the host's is", who));
    }
    // A rating that is no number would stop the lobby's ratings, and the crossplay check reads the platform.
    if (!CheckFinite(command, who, skillMean) || !CheckFinite(command, who, skillStdDev) ||
        !CheckDeclared(command, who, socialPlatform) || !MayTakeBackEndId(command, id))
        return;
    playerName = newPlayerName;
    OnNameChanged(characterInstance);
    SkillMean = skillMean;
    SkillStdDev = skillStdDev;
    IsHost = isHost;
    platform = socialPlatform;
    // An empty id means that none is known yet and must not wipe out one that CmdSetGSID has
    // stored.
    if (!id.empty()) GSID = id;
}

// Tells whether this player may carry the id. Suppose players 1 and 2 sit at one machine and
// player 1 has id "x": player 2 may take it too, since player 1's connection is the sender, but
// player 3 at another machine is refused.
bool LobbyPlayer::MayTakeBackEndId(std::string_view command, const std::string& id) const {
    const NetConnection* sender = Net::CommandSender();
    const Ref<LobbyManager> session = LobbyManager::instance();
    // Passes when the host itself calls, when there is no session to compare with, and for an
    // empty id, which several players may have at once.
    if (!sender || !session || id.empty()) return true;
    // Players at one machine share its main user's account; a kick by the host bars the kicked player's id from the
    // lobby, so an id of another machine's player would turn the kick against that player.
    for (const LobbyPlayer* other : session->GetLobbyPlayers()) {
        if (!other || other == this || other->GSID != id || other->PlayerConnection().Get() == sender) continue;
        RefuseCommand(command, fmt::format("Player {} may not take the back-end id \"{}\": player {} of another "
                                           "machine has it",
                                           networkNumber, id, other->networkNumber));
        return false;
    }
    return true;
}

void LobbyPlayer::CmdSetMainUser(bool isMainUser) {
    COMMAND(CmdSetMainUser, isMainUser);
    MainUser = isMainUser;
}

void LobbyPlayer::CmdSetNodeID(uint16_t nodeID) {
    COMMAND(CmdSetNodeID, nodeID);
    // The relay numbers the machines, so a client can only repeat the number of its own connection: any other would
    // pass its players off as another machine's, the host's included.
    if (const NetConnection* sender = Net::CommandSender()) {
        const std::optional<uint16_t> own = sender->MachineNumber();
        // A connection without a number compares unequal to every nodeID, so its claim is refused
        // as well and the message says "none".
        if (own != nodeID) {
            return RefuseCommand("LobbyPlayer:CmdSetNodeID",
                                 fmt::format("Player {} may not call its machine {}: its connection's number is {}",
                                             networkNumber, nodeID, own ? std::to_string(*own) : "none"));
        }
    }
    playerNodeID = nodeID;
}

void LobbyPlayer::CmdSetPlayerNumber(int number) {
    COMMAND(CmdSetPlayerNumber, number);
    // Rows on the tablet are ranked and offered for a kick by this seat.
    if (!CheckSeat("LobbyPlayer:CmdSetPlayerNumber", fmt::format("Player {}", networkNumber), number)) return;
    localNumber = number;
}

void LobbyPlayer::CmdSetInitializedByLocalPlayer() {
    COMMAND(CmdSetInitializedByLocalPlayer);
    InitializedByLocalPlayer = true;
}

void LobbyPlayer::CmdSetOutfitsFromArray(const std::vector<int>& outfitsArray) {
    COMMAND(CmdSetOutfitsFromArray, outfitsArray);
    // The list is stored whole or not at all: if it fails the check, the previous outfits stay.
    if (!CheckOutfitList("LobbyPlayer:CmdSetOutfitsFromArray", fmt::format("Player {}", networkNumber), outfitsArray))
        return;
    characterOutfitsList = outfitsArray;
}

void LobbyPlayer::CmdSetGSID(const std::string& id) {
    COMMAND(CmdSetGSID, id);
    if (!MayTakeBackEndId("LobbyPlayer:CmdSetGSID", id)) return;
    GSID = id;
}

void LobbyPlayer::CmdSetSteamID(uint64_t steamID) {
    COMMAND(CmdSetSteamID, steamID);
    SteamID = steamID;
}

void LobbyPlayer::CmdSetPlatformUniqueID(const std::string& id) {
    COMMAND(CmdSetPlatformUniqueID, id);
    platformUniqueID = id;
}

void LobbyPlayer::CmdSetHasVerifiedSocialAccount(bool value) {
    COMMAND(CmdSetHasVerifiedSocialAccount, value);
    hasVerifiedSocialAccount = value;
}

void LobbyPlayer::CmdIShouldNotBeHere() {
    COMMAND(CmdIShouldNotBeHere);
    Log::Warning("Received \"I should not be here\" message from player {}", networkNumber);
    // The player asks for its own removal. The host answers with the ordinary kick message for
    // this number, with NONE as the reason.
    LobbyManager::instance()->IssueKickMessage(networkNumber, KickReasons::NONE);
}

}  // namespace brambleton
