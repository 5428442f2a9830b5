#pragma once

#include "engine/assets/template.h"
#include "engine/net/net_lobby_member.h"
#include "game/core/events/game_event.h"
#include "game/core/types/social_platform.h"
#include "game/input/input_receiver.h"
#include "game/net/connection_quality.h"
#include "game/net/players/lobby_status.h"
#include "game/net/players/player_avatar.h"
#include "game/net/players/player_emotes.h"
#include "game/net/players/session_player.h"

namespace brambleton {

class Controller;
class EmoteSystem;
class ZoomCamera;

/// A player of the session, from joining the treehouse until leaving; it stays through every level. The host has
/// authority over it, and the player's own peer sends its commands.
class LobbyPlayer : public NetLobbyMember, public SessionPlayer, public IGameEventListener, public InputReceiver {
public:
    using SocialPlatform = brambleton::SocialPlatform;
    using Status = LobbyStatus;

    static constexpr SocialPlatform LocalMachinePlatform = SocialPlatform::Android;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void ReceiveEvent(InputEvent& event) override;

    /// Whether it plays on this peer.
    bool IsLocalPlayer() const { return IsOwnPlayer() || realIsLocalPlayer; }

    /// At once if it is.
    void RunAfterInitialized(std::function<void()> onConditionMet);

    Status PlayerStatus() const { return playerStatus; }
    void SetPlayerStatus(Status status);

    /// Its animal and its cursor in the treehouse. What the host sets here reaches every peer.
    Ref<Character> CharacterInstance() const { return characterInstance ? characterInstance->AsCharacter() : nullptr; }
    Ref<Cursor> CursorInstance() const { return cursorInstance ? cursorInstance->AsCursor() : nullptr; }
    void SetCharacterInstance(PlayerCharacter* character);
    void SetCursorInstance(PlayerCursor* cursor);

    /// Links both by their synchronised ids.
    void FindLobbyObjects();

    /// False while an earlier pick, or giving an animal up, waits for the host's answer.
    bool RequestPickCharacter(PlayerCharacter& over);
    void DoCharacterPickedEvent(Animals chosenCharacter, bool clearOutfit);
    void UnpickCharacter();
    void OnCharUnpickedConfirmed() { characterUnpickRequested = false; }
    bool CharacterUnpickRequested() const { return characterUnpickRequested; }
    void SwitchToCursorImmediate();

    /// Answers with the percentage that it will be.
    int SetPlayerHandicap(int newHandicap);

    void CmdAssignCursor(Object* cursorObj, int networkNumber, int localNumber);
    void CmdRemoveCursor();
    void CmdAssignCharacter(NetId characterNetID, int networkNumber, int localNumber, bool restoreAssignment);
    void CmdRemoveCharacter();
    void CmdSetOutfitsFromArray(const std::vector<int>& outfitsArray);
    void CmdSetGSID(const std::string& id);
    void CmdSetSteamID(uint64_t steamID);
    void CmdSetHasVerifiedSocialAccount(bool value);
    void CmdIShouldNotBeHere();
    void RpcClearInstances();

    // Synchronised.
    bool LockedForLoad = false;  ///< The countdown runs, so it may not give its animal up.
    uint16_t playerNodeID = 0;   ///< Its machine's number from the relay, which the host checks; 0 without a relay.
    bool IsHost = false;
    std::string GSID;  ///< Its id with the back end.
    std::string platformUniqueID;
    SocialPlatform platform = SocialPlatform::Undefined;
    bool hasVerifiedSocialAccount = false;
    uint64_t SteamID = 0;
    int handicap = NoHandicap;
    bool MainUser = false;  ///< The first player of its peer.
    double SkillMean = 0;
    double SkillStdDev = 0;

    // What this peer thinks of it.
    bool VotedToKick = false;
    bool Muted = false;

    Ref<brambleton::EmoteSystem> EmoteSystem;  ///< Only on its own peer.
    Ref<PlayerEmotes> Emotes() const { return EmoteSystem.AsImplemented<PlayerEmotes>(); }

private:
    void DescribeSynced(SyncedState& state) override;
    void OnStart() override;
    void OnDestroy() override;

    Routine InitPlayer();
    void StartAsOwner();
    void BindLocalPlayer(Player& player);
    void ReleaseLocalPlayer();
    void ChangeListener(bool adding);
    Routine TakeTheMachinesName();
    Routine checkQuality();
    void Announce(const std::string& name, Color nameColor, std::string_view term, Color color) const;
    void AnnounceLeaving() const;

    /// Null except on its own peer.
    Controller* LocalController() const;
    void LinkCursor(PlayerCursor& cursor);
    void LinkCharacter(PlayerCharacter& character);
    bool MayAssign(const PlayerCharacter* character, int askedNumber) const;
    /// False, once the command is refused, for a client's back-end id that a player of another machine has. An empty
    /// one names nobody.
    bool MayTakeBackEndId(std::string_view command, const std::string& id) const;
    Routine WaitForCursorInstance(NetId id);
    static Ref<ZoomCamera> GameCamera();

    void CmdSetMainUser(bool isMainUser);
    void CmdSetNodeID(uint16_t nodeID);
    void CmdSetPlayerNumber(int number);
    void CmdSetPlayerInfo(const std::string& newPlayerName, double skillMean, double skillStdDev, bool isHost,
                          const std::string& id, SocialPlatform socialPlatform);
    void CmdSetPlayerHandicap(int newHandicap);
    void CmdSetPlayerStatus(Status status);
    void CmdSetInitializedByLocalPlayer();
    void CmdSetPlatformUniqueID(const std::string& id);
    void CmdSendJoinMessage();
    void RpcShowJoinMessage(const std::string& name);

    void CmdSetCursorInstance(NetId id);
    void CmdSetCharacterInstance(NetId id);
    void CmdSwitchToCursor();
    void CmdSendCharUnpicked(Animals character);
    void CmdPlayerPickedCharacter(Animals animal, bool clearOutfit);
    void CmdRequestPickCharacter(NetId characterInstanceId, Animals animal);
    void RpcSetCursorInstance(NetId id);
    void RpcSetCharacterInstance(NetId id);
    void RpcAssignCursor(Object* cursorObj, int networkNumber, int localNumber);
    void RpcRemoveCursor(int networkNumber);
    void RpcAssignCharacter(NetId characterNetID, int networkNumber, int localNumber);
    void RpcRemoveCharacter();
    void RpcSwitchToCharacter(bool restoreAssignment);
    void RpcSwitchToCursor();
    void RpcRequestPickResponse(int playerNetworkNumber, bool response);

    Template<PlayerEmotes> EmoteSystemTemplate;

    Status playerStatus = Status::INACTIVE;

    /// Only holds its place among the synchronised variables: the quality travels in messages.
    brambleton::ConnectionQuality ConnectionQuality = brambleton::ConnectionQuality::POOR;

    Ref<PlayerCharacter> characterInstance;
    Ref<PlayerCursor> cursorInstance;
    Ref<PlayerCharacter> requestedCharacterInstance;
    bool characterUnpickRequested = false;
    bool realIsLocalPlayer = false;  ///< Outlasts the session, as the layer's own mark does not.
};

}  // namespace brambleton
