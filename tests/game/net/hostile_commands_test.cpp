// A hostile client of a real two-process match sends commands to its own player, character and cursor with their
// fields out of range. The host refuses each, logs a flood of one only once a while, relays nothing and changes
// nothing. Every command of the game has such a case or says why no value of its fields can do harm.

#include <gmock/gmock.h>

#include "engine/anim/animator_id.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/net_component.h"
#include "engine/net/session/net_client.h"
#include "engine/net/session/net_session.h"
#include "engine/net/session/protocol.h"
#include "engine/net/wire/wire_format.h"
#include "game/character/anim_state.h"
#include "game/character/character.h"
#include "game/cursors/cursor.h"
#include "game/cursors/party_pick_cursor.h"
#include "game/net/kick_reasons.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "support/expected_log.h"
#include "support/hostile_messages.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

/// Which of the sender's own objects a case goes to.
enum class Own { LobbyPlayer, PartyCursor, GamePlayer, Character, Cursor };

/// Stands among a case's arguments for the net id of the object that it goes to.
struct ItsOwnId {};

// Hands an ordinary argument through unchanged. It takes the net id so that Case can call Resolved
// in the same way for all the arguments of a command.
template <class Argument>
Argument Resolved(const Argument& argument, NetId) {
    return argument;
}

// For an ItsOwnId both overloads fit equally well, and the language then prefers the one that is
// not a template. That is how the placeholder becomes a real net id while other arguments keep
// their value.
NetId Resolved(ItsOwnId, NetId target) {
    return target;
}

/// What player 1's back end calls it, on the host.
constexpr const char* HostsAccount = "host-account";

// One command with a field out of range, together with the line that the host must log for it. The
// table is built before any match exists, so nothing in it can hold a net id yet: both the refusal
// and the frame get theirs when the case is sent.
struct CommandCase {
    std::string command;  ///< "Class:Name", as the game's registry hashes it.
    Own target;
    std::string refusal;  ///< The host's log line; `{0}` stands for the target's net id.
    // Encodes the complete frame, addressed to the given target. It may be called many times, and
    // each call gives the same bytes for the same id.
    std::function<Bytes(NetId target)> frame;
};

// Turns a name from the tables into the registry's form before hashing it: "Cursor:CmdHide"
// becomes "Cursor:Cmd:CmdHide". The name must hold a colon; without one, both halves would be the
// whole name.
uint32_t HashOf(std::string_view command) {
    const size_t colon = command.find(':');
    return Wire::Hash(fmt::format("{}:Cmd:{}", command.substr(0, colon), command.substr(colon + 1)));
}

// The arguments are encoded as the types given here, so a case has to pass the types that the
// command reads: uint16_t{0} for a machine's number, and a std::string instead of a literal.
template <class... Arguments>
CommandCase Case(std::string command, Own target, std::string refusal, Arguments... arguments) {
    // Hashed before command is moved into the result. The lambda comes last in the braces and
    // would find the name already taken.
    const uint32_t hash = HashOf(command);
    // The lambda copies the hash and the arguments, because it lives on in the table after this
    // call has returned. Each argument passes through Resolved when the frame is built, so an
    // ItsOwnId turns into the id that the frame is addressed to.
    return {std::move(command), target, std::move(refusal),
            [=](NetId id) { return EncodeFrame(FrameId::Command, hash, id, Resolved(arguments, id)...); }};
}

/// Without a relay no machine has a number, so a client's claim of any is refused.
const std::vector<CommandCase> OutOfRange = {
    Case("LobbyPlayer:CmdSetNodeID", Own::LobbyPlayer,
         "Player 2 may not call its machine 0: its connection's number is none", uint16_t{0}),
    Case("LobbyPlayer:CmdSetNodeID", Own::LobbyPlayer,
         "Player 2 may not call its machine 1: its connection's number is none", uint16_t{1}),
    Case("LobbyPlayer:CmdSetPlayerNumber", Own::LobbyPlayer,
         "Player 2 may not sit in seat 0: a machine has seats 1 to 4", 0),
    Case("LobbyPlayer:CmdSetPlayerNumber", Own::LobbyPlayer,
         "Player 2 may not sit in seat 5: a machine has seats 1 to 4", 5),
    Case("LobbyPlayer:CmdSetPlayerNumber", Own::LobbyPlayer,
         "Player 2 may not sit in seat -100: a machine has seats 1 to 4", -100),
    Case("LobbyPlayer:CmdSetPlayerStatus", Own::LobbyPlayer, "Player 2 may not send 77: it names no LobbyStatus",
         static_cast<LobbyStatus>(77)),
    Case("GamePlayer:CmdSetInPhase", Own::GamePlayer, "Player 2 may not send -3: it names no GamePhase",
         static_cast<GamePhase>(-3)),
    Case("GamePlayer:CmdSetCurrentFreePlayPhase", Own::GamePlayer, "Player 2 may not send 40: it names no GamePhase",
         static_cast<GamePhase>(40)),
    Case("GamePlayer:CmdSetPlayerNumber", Own::GamePlayer, "Player 2 may not sit in seat 0: a machine has seats 1 to 4",
         0),
    Case("GamePlayer:CmdSetPlayerNumber", Own::GamePlayer, "Player 2 may not sit in seat 9: a machine has seats 1 to 4",
         9),
    Case("Character:CmdSetLocalPlayerID", Own::Character,
         "Character {} may not sit in seat 5: a machine has seats 1 to 4", 5),
    Case("Character:CmdGetLocalController", Own::Character,
         "Character {} may not sit in seat -1: a machine has seats 1 to 4", -1),
    Case("Cursor:CmdSetLocalPlayerID", Own::Cursor, "Cursor {} may not sit in seat 0: a machine has seats 1 to 4", 0),
    Case("Cursor:CmdGetLocalController", Own::Cursor, "Cursor {} may not sit in seat 7: a machine has seats 1 to 4", 7),
    Case("Character:CmdSetPlayerColor", Own::Character,
         "Character {} may not take the colour 2 0 0 1: a channel runs from 0 to 1", Color{2, 0, 0, 1}),
    Case("Character:CmdSetPlayerColor", Own::Character,
         "Character {} may not take the colour 0 nan 0 1: a channel runs from 0 to 1", Color{0, NaN, 0, 1}),
    Case("Character:CmdAudioEventExact", Own::Character, "Character {} makes no sound \"SFX_NoSuchSound\"",
         std::string("SFX_NoSuchSound")),
    // Known to the tables, but a sound of the cannon's loading, never of a character.
    Case("Character:CmdAudioEventExact", Own::Character,
         "Character {} makes no sound \"SFX_Pieces_Cannon_Load_Player\"", std::string("SFX_Pieces_Cannon_Load_Player")),
    Case("Character:CmdSetAnimatorInt", Own::Character, "Character {} has no state 99 of STATE", AnimParam::STATE, 99),
    Case("Character:CmdSetAnimatorInt", Own::Character, "Character {} has no state -1 of SECONDARYSTATE",
         AnimParam::SECONDARYSTATE, -1),
    Case("Character:CmdSetAnimatorFloat", Own::Character, "Character {} may not send nan: it is not a finite number",
         AnimParam::VERTICALDIRFLOAT, NaN),
    Case("Character:CmdEnableAFKWarning", Own::Character, "Character {} may not send inf: it is not a finite number",
         std::numeric_limits<float>::infinity()),
    Case("Character:CmdIShouldBeKicked", Own::Character,
         "Character {} may not ask to be kicked for HOST: a client may only say it is idle", KickReasons::HOST),
    Case("Character:CmdIShouldBeKicked", Own::Character,
         "Character {} may not ask to be kicked for 9: a client may only say it is idle", static_cast<KickReasons>(9)),
    Case("Character:CmdAudioEvent", Own::Character, "Character {} makes no sound \"_NoSuchMove\"",
         std::string("_NoSuchMove"), false),
    // Peers set what the host passes on, and an animator has a parameter of each name as one kind only.
    Case("Character:CmdAnimatorTrigger", Own::Character, "Character {} has no trigger STATE", AnimParam::STATE),
    Case("Character:CmdAnimatorTrigger", Own::Character, "Character {} has no trigger 9", static_cast<AnimParam>(9)),
    Case("Character:CmdSetAnimatorFloat", Own::Character, "Character {} has no float FLIP", AnimParam::FLIP, 1.0f),
    Case("Character:CmdSetBubble", Own::Character, "Character {} has no bubble 12345", 12345, true, Color{1, 1, 1, 1}),
    Case("Character:CmdSetBubble", Own::Character,
         "Character {} may not take the colour nan 1 1 1: a channel runs from 0 to 1", AnimatorId("BubbleOn").Hash(),
         true, Color{NaN, 1, 1, 1}),
    Case("Character:CmdCommunicateOutfitsArray", Own::Character,
         "Character {} may not wear 7 outfits: there are 6 types", std::vector<int>(7, -1)),
    Case("Character:CmdCommunicateOutfitsArray", Own::Character, "Character {} has no outfit 999 of the type Head",
         std::vector<int>{-1, -1, 999, -1, -1, -1}),
    Case("Character:CmdCommunicateOutfitsArray", Own::Character,
         "Character {} may not wear outfit -7: -1 stands for none", std::vector<int>{-7}),
    Case("Character:CmdSetLastFlagID", Own::Character, "Character {} reached no flag 424242: no goal has that id",
         424242),
    Case("Character:CmdSetupDeath", Own::Character,
         "Character {} may not die by a trap of player 5: players are 1 to 4, or 0 for the level",
         std::string("Falling"), false, 5),
    Case("Character:CmdSetupDeath", Own::Character,
         "Character {} may not die by a trap of player -1: players are 1 to 4, or 0 for the level",
         std::string("SpikeBall"), true, -1),
    // It would count as a winner when the party box weighs the next deal.
    Case("Character:CmdSetupDeath", Own::Character, "Character {} may not die of \"Won\": it is reaching the goal",
         std::string("Won"), false, 0),
    Case("LobbyPlayer:CmdSetPlayerInfo", Own::LobbyPlayer, "Player 2 may not say that its machine hosts: the host's is",
         std::string("Rogue"), 25.0, 8.0, true, std::string(), LobbyPlayer::SocialPlatform::Undefined),
    Case("LobbyPlayer:CmdSetPlayerInfo", Own::LobbyPlayer, "Player 2 may not send nan: it is not a finite number",
         std::string("Rogue"), std::numeric_limits<double>::quiet_NaN(), 8.0, false, std::string(),
         LobbyPlayer::SocialPlatform::Undefined),
    Case("LobbyPlayer:CmdSetPlayerInfo", Own::LobbyPlayer, "Player 2 may not send -inf: it is not a finite number",
         std::string("Rogue"), 25.0, -std::numeric_limits<double>::infinity(), false, std::string(),
         LobbyPlayer::SocialPlatform::Undefined),
    Case("LobbyPlayer:CmdSetPlayerInfo", Own::LobbyPlayer, "Player 2 may not send 40: it names no SocialPlatform",
         std::string("Rogue"), 25.0, 8.0, false, std::string(), static_cast<LobbyPlayer::SocialPlatform>(40)),
    // The host bars a kicked player's back-end id from the lobby: a borrowed one would bar its owner.
    Case("LobbyPlayer:CmdSetGSID", Own::LobbyPlayer,
         fmt::format("Player 2 may not take the back-end id \"{}\": player 1 of another machine has it", HostsAccount),
         std::string(HostsAccount)),
    Case("LobbyPlayer:CmdSetOutfitsFromArray", Own::LobbyPlayer, "Player 2 may not wear 8 outfits: there are 6 types",
         std::vector<int>(8, 0)),
    Case("LobbyPlayer:CmdSetOutfitsFromArray", Own::LobbyPlayer, "Player 2 may not wear outfit -2: -1 stands for none",
         std::vector<int>{0, -2}),
    Case("PickCursor:CmdPickPiece", Own::PartyCursor,
         "Cursor {0} may not pick object {0}: it is no item that the party box offers", ItsOwnId{}),
};

// The reasons shared by many entries of Harmless. The test below checks that a command is listed
// and not that its reason still holds, so whoever gives a command a new field has to judge its
// entry again.
constexpr const char* NoFields = "it has no fields";
// A bool has no value outside its range, so there is nothing here for the host to refuse.
constexpr const char* Flags = "its fields are flags, and honest clients send each value";
// This rests on who owns the object. If a class listed with it is ever handed to a client, its
// commands need cases in OutOfRange or a reason of their own.
constexpr const char* NotAClients = "no client owns the object, so the host refuses it before reading a field";
constexpr const char* OwnPose =
    "a finite place, which the reader ensures, for the sender's own character, whose pose its owner sends anyway";
// Such an id is looked up among the items that the character could take or carries, so a made-up
// one finds nothing and the command ends there.
constexpr const char* NoItem = "an id of no item that the character may take, or carries, matches none";

/// Commands whose every value is harmless, and why.
const std::map<std::string, std::string> Harmless = {
    {"Character:CmdAgonize", NoFields},
    {"Character:CmdClearExtraCorpse", NoFields},
    {"Character:CmdComeBackAsGhost", NoFields},
    {"Character:CmdComeBackAsZombie", NoFields},
    {"Character:CmdDisableAFKWarning", NoFields},
    {"Character:CmdFreeze", NoFields},
    {"Character:CmdLoseLife", NoFields},
    {"Character:CmdRespawn", NoFields},
    {"Character:CmdSpawnExtraCorpse", NoFields},
    {"Character:CmdSpawnHoneyStickers", NoFields},
    {"Character:CmdSwitchFreeMode", NoFields},
    {"Cursor:CmdEnable", NoFields},
    {"Cursor:CmdFreeze", NoFields},
    {"Cursor:CmdHide", NoFields},
    {"Cursor:CmdPause", NoFields},
    {"Cursor:CmdUnfreeze", NoFields},
    {"Cursor:CmdUnpause", NoFields},
    {"GamePlayer:CmdRemoveCursor", NoFields},
    {"GamePlayer:CmdRemovePlayer", NoFields},
    {"GamePlayer:CmdSetInitializedByLocalPlayer", NoFields},
    {"GamePlayer:CmdSetupStartDone", NoFields},
    {"LobbyCursor:CmdDoDisappearEffect", NoFields},
    {"LobbyPlayer:CmdIShouldNotBeHere", NoFields},
    {"LobbyPlayer:CmdRemoveCharacter", NoFields},
    {"LobbyPlayer:CmdRemoveCursor", NoFields},
    {"LobbyPlayer:CmdSendJoinMessage", NoFields},
    {"LobbyPlayer:CmdSetInitializedByLocalPlayer", NoFields},
    {"LobbyPlayer:CmdSwitchToCursor", NoFields},
    {"PiecePlacementCursor:CmdClearPiece", NoFields},
    {"PiecePlacementCursor:CmdSwitchFreeMode", NoFields},
    {"Character:CmdDisable", Flags},
    {"Character:CmdEnable", Flags},
    {"Character:CmdSetDead", Flags},
    {"Character:CmdSetDying", Flags},
    {"Character:CmdSetLobbyCollider", Flags},
    {"Character:CmdSetPicked", Flags},
    {"Character:CmdSetRemoteJetpackState", Flags},
    {"Character:CmdSetSuccess", Flags},
    {"Character:CmdSetWantsToRetry", Flags},
    {"Character:CmdShowSprite", Flags},
    {"Cursor:CmdDisable", Flags},
    {"Cursor:CmdSetWaitingForInventory", Flags},
    {"GamePlayer:CmdSetSceneInitDone", Flags},
    {"LobbyPlayer:CmdSetHasVerifiedSocialAccount", Flags},
    {"LobbyPlayer:CmdSetMainUser", Flags},
    {"NetworkSurrogate:CmdSetBool", Flags},
    {"NetworkSurrogate:CmdSetTrigger", Flags},
    {"PartyPickCursor:CmdSetSpawned", Flags},
    {"PickableBlock:CmdEnable", Flags},
    {"PiecePlacementCursor:CmdRotatePiece", Flags},
    {"FallingIceSpawner:CmdSpawnIceBlock", NotAClients},
    {"LevelSelectController:CmdCreateCursorForPlayer", NotAClients},
    {"LevelSelectController:CmdSetTreehouseGrowState", NotAClients},
    {"playerJoinIndicator:CmdChooseCharacterEnabled", NotAClients},
    {"playerJoinIndicator:CmdPickLevelEnabled", NotAClients},
    {"playerJoinIndicator:CmdPressEnabled", NotAClients},
    {"playerJoinIndicator:CmdReadyEnabled", NotAClients},
    {"playerJoinIndicator:CmdWaitingEnabled", NotAClients},
    {"playerJoinIndicator:CmdsetAnimalName", NotAClients},
    {"playerJoinIndicator:CmdsetTintColor", NotAClients},
    {"Character:CmdRequestGrabCoin", NoItem},
    {"Character:CmdFinishedWithCoin", NoItem},
    {"Character:CmdDroppedCoin", NoItem},
    {"Character:CmdRequestBees", NoItem},
    {"Character:CmdRequestGrabJetpack", NoItem},
    {"Character:CmdPositionCharacter", OwnPose},
    {"Character:CmdSpawnDustCloud", OwnPose},
    {"Character:CmdSpawnJumpCloud", OwnPose},
    {"Character:CmdSpawnWallJumpCloud", OwnPose},
    {"NetworkSurrogate:CmdSetFloat", NotAClients},
    {"NetworkSurrogate:CmdSetInt", NotAClients},
    {"NetworkSurrogate:CmdSetString", NotAClients},
    {"Character:CmdSetScaleX", "only its sign is read, as the side that the character faces"},
    {"Cursor:CmdSetSprites", "an animal of no declared kind is ignored"},
    {"LobbyPlayer:CmdPlayerPickedCharacter", "an animal of no declared kind is refused"},
    {"LobbyPlayer:CmdRequestPickCharacter", "a character that is not free, or no character, is not granted"},
    {"LobbyPlayer:CmdAssignCharacter", "the host assigns only a free character to the sender's own player"},
    {"LobbyPlayer:CmdSendCharUnpicked", "its animal is not read: it frees the sender's own character"},
    {"LobbyPlayer:CmdSetPlayerHandicap", "the handicap is clamped to its range"},
    {"GamePlayer:CmdSetPlayerHandicap", "the handicap is clamped to its range"},
    {"PiecePlacementCursor:CmdSetHeldPositionOffset", "the reader takes only finite vectors, and the cursor's own"},
    {"GamePlayer:CmdSetPlayerName", "a player's own name, any text within the wire's bound; labels read no tags in it"},
    {"LobbyPlayer:CmdSetSteamID", "nothing but a log line reads it"},
    {"LobbyPlayer:CmdSetPlatformUniqueID",
     "name tags only carry it along; no look-up or right depends on it, and labels read no tags in it"},
    {"NetLamp:CmdSetLevel", "the engine tests' lamp, in no scene of the game"},
    {"NetLamp:CmdRename", "the engine tests' lamp, in no scene of the game"},
    {"FancyLamp:CmdSetTint", "the engine tests' lamp, in no scene of the game"},
    {"NetChime:CmdRing", "the engine tests' chime, in no scene of the game"},
};

// Compares the tables with the registry in both directions. A new command fails until it gets a
// case or a reason, and an entry whose command was renamed or removed fails too.
TEST(HostileCommandList, EveryCommandOfTheGameHasAHostileCaseOrAReason) {
    std::map<uint32_t, std::string> placed;
    const auto place = [&](const std::string& command) {
        EXPECT_TRUE(placed.emplace(HashOf(command), command).second || placed[HashOf(command)] == command)
            << command << " is placed twice";
    };
    // A command may have several cases, one for each bad value. They share a hash, so they fall on
    // one key here.
    for (const CommandCase& hostile : OutOfRange) placed[HashOf(hostile.command)] = hostile.command;
    for (const auto& [command, why] : Harmless) place(command);
    std::set<uint32_t> commands;
    // The registry lists the calls known to this program, the engine tests' lamps and chime among
    // them. That is why Harmless has to name those as well, though the game has no such objects.
    for (const NetCall* call : NetCall::All()) {
        // The registry also holds other kinds of call, which these tables do not deal with.
        if (call->GetKind() != NetCall::Kind::Command) continue;
        commands.insert(call->Hash());
        EXPECT_TRUE(placed.contains(call->Hash())) << call->Name() << " has no hostile case and no reason";
    }
    // The other direction: a misspelt name hashes to something that the registry does not have, so
    // it is caught here instead of quietly covering nothing.
    for (const auto& [hash, command] : placed) EXPECT_TRUE(commands.contains(hash)) << command << " is no command";
}

// A match of two processes in which the client, as player 2, sends the cases of OutOfRange at its
// own objects. The host counts its refusals and compares its state before and after.
class HostileCommands : public MatchTest {
protected:
    HostileCommands() : MatchTest(2) {}

    // Gives the net id of the object of player 2 that a case aims at, or 0 if there is none at the
    // moment. The lobby player and the party cursor are found by their network number, while the
    // character and the cursor of a match are reached through the GamePlayer that holds their ids.
    // Both peers call it: the client to address its frames, the host to fill in the expected log
    // lines.
    static NetId TargetOf(Own target) {
        for (const Ref<LobbyPlayer>& player : Scene::FindAll<LobbyPlayer>()) {
            if (player->networkNumber == 2 && target == Own::LobbyPlayer) return player->GetNetId();
        }
        for (const Ref<PartyPickCursor>& cursor : Scene::FindAll<PartyPickCursor>()) {
            if (cursor->networkNumber == 2 && target == Own::PartyCursor) return cursor->GetNetId();
        }
        for (const Ref<GamePlayer>& player : Scene::FindAll<GamePlayer>()) {
            if (player->networkNumber != 2) continue;
            if (target == Own::GamePlayer) return player->GetNetId();
            // Read from the GamePlayer rather than from the scene. An id that is still 0 is caught
            // by the assertion in SendCases.
            if (target == Own::Character) return player->characterNetID;
            if (target == Own::Cursor) return player->cursorNetID;
        }
        return 0;
    }

    /// What these commands could change on the host beyond `HostState`: what player 2's own objects say of it.
    static std::string OwnState() {
        // Gathers everything into one text, so that two snapshots compare as strings and a failure
        // shows the lines that differ. A case that aims at a field which is not printed yet needs
        // a line here, or the comparison cannot see a change to it.
        std::string state = HostState();
        // All lobby players are printed and not just player 2, so a command that took effect on
        // the wrong player would show as well.
        for (const Ref<LobbyPlayer>& player : Scene::FindAll<LobbyPlayer>()) {
            state +=
                fmt::format("lobby player {} \"{}\" of account \"{}\" on {} rated {} {} wears {}\n",
                            player->networkNumber, player->playerName, player->GSID, static_cast<int>(player->platform),
                            player->SkillMean, player->SkillStdDev, fmt::join(player->characterOutfitsList, ","));
        }
        for (const Ref<PartyPickCursor>& cursor : Scene::FindAll<PartyPickCursor>()) {
            state +=
                fmt::format("party cursor {} picked {}\n", cursor->GetNetId(), cursor->Pick() ? "a piece" : "none");
        }
        for (const Ref<GamePlayer>& player : Scene::FindAll<GamePlayer>()) {
            state += fmt::format("game player {} in seat {}\n", player->networkNumber, player->localNumber);
            for (NetId id : {player->characterNetID, player->cursorNetID}) {
                // An id without an object, or an object without an avatar, adds no line. An avatar
                // that disappears between two snapshots therefore makes them differ too.
                const Ref<Object> object = Net::FindObject(id);
                const Ref<PlayerAvatar> avatar = object ? object->Find<PlayerAvatar>() : nullptr;
                if (avatar) state += fmt::format("avatar {} in seat {}\n", id, avatar->localNumber);
            }
            if (const Ref<Object> object = Net::FindObject(player->characterNetID)) {
                const Character& character = *object->Find<Character>();
                const Color colour = character.PlayerColor();
                // As text a NaN channel reads "nan" and stands out from the number before it.
                // Compared as floats it would not even equal itself.
                state += fmt::format("colour {} {} {} {}\n", colour.r, colour.g, colour.b, colour.a);
                state += fmt::format("reached flag {}, last died of \"{}\"{}, wears {}\n", character.LastFlagID,
                                     character.LastDeath.name, character.Dying() ? ", dying" : "",
                                     fmt::join(character.GetOutfitsAsArray(), ","));
            }
        }
        return state;
    }

    /// The client sends each case `copies` times; the host logs each refusal once and changes nothing, and no peer
    /// hears a sound that the host refused: an unknown one would be an error line on the client.
    void SendCases(const std::vector<Own>& targets, int copies) {
        // Pointers into OutOfRange stay valid, since the table is constant. Both peers pick the
        // cases in the same order, so an index means the same case on each of them.
        std::vector<const CommandCase*> cases;
        for (const CommandCase& hostile : OutOfRange) {
            // Takes the cases whose target exists at this stage of the match; the caller names the
            // kinds.
            if (std::ranges::find(targets, hostile.target) != targets.end()) cases.push_back(&hostile);
        }
        // With no cases the rest would pass without having tested anything.
        ASSERT_FALSE(cases.empty());
        std::vector<NetId> ids;
        for (const CommandCase* hostile : cases) {
            // Runs parallel to cases: ids[index] is the target of cases[index]. The id is looked
            // up once, before anything is sent.
            ids.push_back(TargetOf(hostile->target));
            // An id of 0 means that the object is not there yet, and a frame for it would test
            // nothing. A failed ASSERT leaves this function but not the test that called it.
            ASSERT_NE(ids.back(), 0u) << hostile->command;
        }

        // Stays empty on the client. On the host the expectations live to the end of the function,
        // so they go on counting during the extra second below.
        std::vector<std::unique_ptr<ExpectedLog>> refusals;
        std::string before;
        if (peers.IsHost()) {
            for (size_t index = 0; index < cases.size(); ++index) {
                // The refusal is a format string from the table, so it is checked when it runs and
                // not when it is compiled. For a character with net id 12, "Character {} has no
                // trigger 9" becomes "Character 12 has no trigger 9". Lines about player 2 have no
                // placeholder and ignore the id.
                refusals.push_back(
                    std::make_unique<ExpectedLog>(fmt::format(fmt::runtime(cases[index]->refusal), ids[index])));
            }
            // Taken before the peers meet, while the client cannot have sent any of the cases.
            before = OwnState();
        }
        // Holds the client back until the host has its expectations and its snapshot.
        peers.Meet();
        if (!peers.IsHost()) {
            // The rounds go through all the cases before repeating one, so other refusals come
            // between two copies of the same line. To log each once, the host has to remember more
            // than the last line it wrote.
            for (int copy = 0; copy < copies; ++copy) {
                for (size_t index = 0; index < cases.size(); ++index) {
                    // The frame goes straight to the connection and not through the command's own
                    // method, so none of the client's game code gets to look at the value first.
                    NetSession::Client()->Send(cases[index]->frame(ids[index]));
                }
            }
        }
        // On the client there is nothing to wait for: all_of over an empty list is true.
        const auto allRefused = [&] {
            return std::ranges::all_of(refusals, [](const auto& refusal) { return refusal->Count() > 0; });
        };
        EXPECT_TRUE(WaitUntil(allRefused, 10));
        // The wait above ends with the first copy of each refusal. This second lets the remaining
        // copies arrive, so that the exact count and the state are read after the whole flood.
        RunSeconds(1);
        if (peers.IsHost()) {
            for (size_t index = 0; index < cases.size(); ++index) {
                // Exactly one line, however many copies were sent. Cases that go out in one call
                // therefore need refusals that differ in their text, or their lines could not be
                // told apart.
                EXPECT_EQ(refusals[index]->Count(), 1) << cases[index]->refusal;
            }
            // The state is compared on the host, which decides whether a command takes effect.
            EXPECT_EQ(OwnState(), before);
        }
        // Keeps the client from moving on, and changing the match, while the host is still
        // checking.
        peers.Meet();
    }
};

// Goes in two stages because the targets do not all exist at the same time: the lobby player and
// the party cursor are tried before the launch, and the game player, its character and its cursor
// during the match.
TEST_F(HostileCommands, EachOutOfRangeOnItsOwnObjectsIsRefusedOnceAndChangesNothing) {
    Gather();
    RunSeconds(1);
    if (peers.IsHost()) {
        // The refusal of a borrowed back-end id needs somebody who has that id. Player 1 takes it
        // here, before SendCases makes its snapshot, so the change does not count as one of the
        // client's.
        Session().GetLobbyPlayer(1)->CmdSetGSID(HostsAccount);
        // The lobby has no party box open, so player 2's cursor is made by hand as a target for
        // CmdPickPiece.
        SpawnPartyCursor(2, Animals::HORSE);
    }
    // Both peers wait for the cursor to exist and to be marked as spawned. The client needs its
    // net id to address the frame, and the host needs it for the expected line.
    ASSERT_TRUE(WaitUntil([] {
        const Ref<PartyPickCursor> cursor = Scene::Find<PartyPickCursor>();
        return cursor && cursor->SpawnedOnClient;
    }));
    peers.Meet();
    // One copy of each is enough here: this stage is about the refusal itself.
    SendCases({Own::LobbyPlayer, Own::PartyCursor}, 1);

    Launch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // Gives the objects of the match time to settle, so that the snapshot in SendCases does not
    // catch them halfway.
    RunSeconds(1);
    peers.Meet();
    // Fifty copies of each case against a single expected line show that the host holds back
    // repeats in its log while it goes on refusing them.
    SendCases({Own::GamePlayer, Own::Character, Own::Cursor}, 50);
}

}  // namespace
}  // namespace brambleton
