/*
 * Builds messages that a client should not send, each with the refusal expected for it, and gives
 * tests the means to see what came of them. Some forgeries carry a value out of range, others
 * speak for a player or a piece that is not the sender's. They depend on the level in play, since
 * piece ids and positions are read from the scene when the lists are built. `HostState` writes the
 * state as text, so that a comparison before and after shows whether a refused message changed
 * anything.
 */
#include "support/hostile_messages.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/scene/scene.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/stages/round_control.h"
#include "game/match/game_control.h"
#include "game/match/scoring/score_keeper.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/placeable.h"

namespace brambleton {

Heard::Heard() {
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true);
}

void Heard::handleEvent(const GameEvent& event) {
    // Events of other types, and received ones without a read message, leave `frames` as it is.
    // What is stored is encoded again from the message as it was read, so tests can compare whole
    // frames.
    const auto* received = event.As<NetworkMessageReceivedEvent>();
    if (received && received->ReadMessage)
        frames.push_back(NetFrame::Encode(received->Message.id, *received->ReadMessage));
}

std::string NoValue(int value) {
    // `NoValue(32)` gives "32 is no value of its kind". The forgeries share this wording for
    // numbers cast to an enum that has no such value.
    return fmt::format("{} is no value of its kind", value);
}

namespace {

/// A pose that no cursor gives a piece, and what the host answers to it.
struct BadPose {
    Vec3 away;  ///< From the middle of the level in play.
    Vec3 scale;
    std::string refusal;
};

/// The middle of where pieces are placed in the level in play, or the origin without one.
Vec3 LevelMiddle() {
    const Ref<IRoundControl> round = IRoundControl::Current();
    // The depth is set to zero, whatever the bounds say: a centre of (12, 5, 3) gives (12, 5, 0).
    return round ? round->PlacementBounds().center * Vec3(1, 1, 0) : Vec3(0);
}

std::vector<BadPose> BadPoses() {
    // Each pose has one fault. The first five stay at the middle of the level with a bad scale;
    // the last three have a scale of 1 and lie too far away, one along each axis.
    const Vec3 middle = LevelMiddle();
    const auto outside = [&](Vec3 away) {
        // The pose keeps the offset, but the refusal names the resulting position. With the middle
        // at (10, 5, 0), an offset of (0, -10000, 0) gives "a piece at 10, -9995, 0 would lie
        // outside the level".
        const Vec3 at = middle + away;
        return BadPose{away, Vec3(1),
                       fmt::format("a piece at {:g}, {:g}, {:g} would lie outside the level", at.x, at.y, at.z)};
    };
    // These texts spell numbers as {:g} does, which is why a scale of 1000000 reads 1e+06.
    return {
        {{}, {1e6f, 1e6f, 1}, "a piece is not scaled by 1e+06, 1e+06, 1"},
        {{}, {0, 0, 0}, "a piece is not scaled by 0, 0, 0"},
        {{}, {-3, -3, 1}, "a piece is not scaled by -3, -3, 1"},
        {{}, {1, 1, -1}, "a piece is not scaled by 1, 1, -1"},
        {{}, {1, 0.001f, 1}, "a piece is not scaled by 1, 0.001, 1"},
        outside({1e6f, 0, 0}),
        outside({0, -1e4f, 0}),
        outside({0, 0, -400}),
    };
}

/// A piece that is in the level, so that a pose which got through would show in the host's state.
int SomePieceID() {
    for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
        if (piece && piece->ID != 0) return piece->ID;
    }
    // Pieces are numbered from 1, so even a level without pieces gives an id that a piece could
    // have, and not one that would be refused as no piece's id.
    return 1;
}

/// Each bad pose as a placement of a piece in the level, and as a new piece in hand that takes a pose.
std::vector<Forgery> ForgedPoses() {
    const Vec3 middle = LevelMiddle();
    const int piece = SomePieceID();
    // Eight poses in two kinds of message make 16 forgeries. The refusal expected is the pose's,
    // although the id is that of a piece already in the level, so these texts also depend on the
    // order in which the host makes its checks.
    std::vector<Forgery> forgeries;
    for (const BadPose& pose : BadPoses()) {
        // The function holds `pose` by reference, so it has to run before this turn of the loop
        // ends.
        forgeries.push_back(Forge<MsgPiecePlaced>(pose.refusal, [&](auto& m) {
            m.PlayerNumber = 2;
            m.PieceID = piece;
            m.PiecePosition = middle + pose.away;
            m.PieceScale = pose.scale;
        }));
        forgeries.push_back(Forge<MsgBookPiecePicked>(pose.refusal, [&](auto& m) {
            m.NetworkPlayerNumber = 2;
            m.PieceID = piece;
            // Set so that the message brings its position and scale with it; the other forgeries
            // of this message leave the flag alone.
            m.SetTransform = true;
            m.PiecePosition = middle + pose.away;
            m.PieceScale = pose.scale;
        }));
    }
    return forgeries;
}

/// Each piece that is not player 2's to move or to name as its own: the level's Start, which nobody holds, and its
/// Goal, which the host's player 1 may hold.
std::vector<Forgery> ForgedTakings() {
    std::vector<Forgery> forgeries;
    // The level in play must have both pieces. `LevelPieceID` gives 0 for a missing one, and the
    // refusals below would then name a piece 0, while a pick of id 0 has a refusal of its own.
    for (const int piece : {LevelPieceID("Start"), LevelPieceID("Goal")}) {
        forgeries.push_back(Forge<MsgPiecePlaced>(fmt::format("player 2 holds no piece {}", piece), [&](auto& m) {
            m.PlayerNumber = 2;
            m.PieceID = piece;
            // The pose itself is in order, at the middle and with a scale of 1, so that the
            // missing hold on the piece is what the host has to refuse.
            m.PiecePosition = LevelMiddle();
            m.PieceScale = Vec3(1);
        }));
        // Picking from the book and naming a party piece both claim an id for player 2, and the
        // same refusal is expected for both.
        const std::string taken = fmt::format("the id {} is another piece's", piece);
        forgeries.push_back(Forge<MsgBookPiecePicked>(taken, [&](auto& m) {
            m.NetworkPlayerNumber = 2;
            m.PieceID = piece;
        }));
        forgeries.push_back(Forge<MsgSetPartyPieceID>(taken, [&](auto& m) {
            m.NetworkPlayerNumber = 2;
            m.PieceID = piece;
        }));
    }
    return forgeries;
}

}  // namespace

int LevelPieceID(std::string_view name) {
    for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
        if (piece && piece->Name == name) return piece->ID;
    }
    // 0 means that no piece has the name; `SomePieceID` passes over that id too. If several pieces
    // share a name, the first one found counts.
    return 0;
}

std::vector<Forgery> ForgedLiftsOfLockedPieces() {
    std::vector<Forgery> forgeries;
    // The refusal speaks of the match, not of the player: these lifts belong in a match whose
    // rules keep Start and Goal in place. Elsewhere the host may have another answer.
    for (const int piece : {LevelPieceID("Start"), LevelPieceID("Goal")}) {
        forgeries.push_back(
            Forge<MsgPiecePickedUp>(fmt::format("piece {} stays where it is in this match", piece), [&](auto& m) {
                m.PlayerNumber = 2;
                m.PieceID = piece;
            }));
    }
    return forgeries;
}

std::vector<Forgery> ForgedForAPlayerThatLeft(int player, int held, int fresh) {
    // All three messages expect the same text, which for player 3 reads "it speaks for player 3,
    // who is not the sender's".
    const std::string gone = fmt::format("it speaks for player {}, who is not the sender's", player);
    return {
        Forge<MsgPiecePlaced>(gone,
                              [&](auto& m) {
                                  m.PlayerNumber = player;
                                  m.PieceID = held;
                                  // A proper position and scale, so that the player's number
                                  // remains the reason to refuse.
                                  m.PiecePosition = LevelMiddle();
                                  m.PieceScale = Vec3(1);
                              }),
        Forge<MsgPiecePickedUp>(gone,
                                [&](auto& m) {
                                    m.PlayerNumber = player;
                                    m.PieceID = held;
                                }),
        Forge<MsgBookPiecePicked>(gone,
                                  [&](auto& m) {
                                      m.NetworkPlayerNumber = player;
                                      // A pick needs an id that no piece in the level has, or the
                                      // id could be refused as another piece's; hence `fresh` and
                                      // not `held`.
                                      m.PieceID = fresh;
                                  }),
    };
}

std::vector<Forgery> ForgedFields() {
    // A rotation is a quaternion of length 1. This one has length 0 and cannot be brought to that
    // length, so it describes no turn at all.
    const Quat noTurn{0, 0, 0, 0};
    std::vector<Forgery> forgeries = ForgedPoses();
    const std::vector<Forgery> takings = ForgedTakings();
    forgeries.insert(forgeries.end(), takings.begin(), takings.end());
    // The table has two halves. The first puts a bad value into one field and, where the message
    // names a player, mostly names player 2, so that the value is at fault. The second has values
    // in range but speaks for player 1, for another connection or for points that are not owed.
    const std::vector<Forgery> others = {
        Forge<MsgGameRuleSet>(NoValue(32), [](auto& m) { m.NewRule = static_cast<TabletRule>(32); }),
        Forge<MsgPiecePlaced>("its rotation has no length",
                              [&](auto& m) {
                                  m.PlayerNumber = 2;
                                  m.PieceRotation = noTurn;
                              }),
        Forge<MsgProjectileHit>("a coordinate is not finite", [](auto& m) { m.HitPosition.z = NaN; }),
        Forge<MsgPointAwarded>(NoValue(11), [](auto& m) { m.PointType = static_cast<PointBlockType>(11); }),
        Forge<MsgSetNetworkSurrogateVal>("6 is outside 0 to 5", [](auto& m) { m.ValueType = 6; }),
        Forge<MsgSetNetworkSurrogateVal>(NotFinite,
                                         [](auto& m) {
                                             // Marks the message as carrying a float, so that the
                                             // NaN sits in the field that is in use.
                                             m.ValueType = MsgSetNetworkSurrogateVal::FLOAT;
                                             m.FloatVal = NaN;
                                         }),
        Forge<MsgSwitchToMode>(NoValue(4), [](auto& m) { m.toMode = static_cast<GameMode>(4); }),
        Forge<MsgBookPiecePicked>(NoValue(3),
                                  [](auto& m) {
                                      m.NetworkPlayerNumber = 2;
                                      m.PieceRotationDirection = static_cast<RotationDirections>(3);
                                  }),
        Forge<MsgBookPiecePicked>("its rotation has no length",
                                  [&](auto& m) {
                                      m.NetworkPlayerNumber = 2;
                                      m.PieceRotation = noTurn;
                                  }),
        // A piece in hand under an id that no placement can name would be left in the air.
        Forge<MsgBookPiecePicked>("-7 is no piece's id: pieces are numbered from 1",
                                  [](auto& m) {
                                      m.NetworkPlayerNumber = 2;
                                      m.PieceID = -7;
                                  }),
        Forge<MsgBookPiecePicked>("0 is no piece's id: pieces are numbered from 1",
                                  [](auto& m) { m.NetworkPlayerNumber = 2; }),
        Forge<MsgSetPartyPieceID>("-7 is no piece's id: pieces are numbered from 1",
                                  [](auto& m) {
                                      m.NetworkPlayerNumber = 2;
                                      m.PieceID = -7;
                                  }),
        Forge<MsgChat>(NoValue(47),
                       [](auto& m) {
                           m.NetworkPlayerNumber = 2;
                           m.EmoteType = static_cast<EmoteMeanings>(47);
                       }),
        Forge<MsgPortalHasUnlock>(NoValue(BuiltInLevelCount()),
                                  [](auto& m) {
                                      m.PlayerNetworkNumber = 2;
                                      // The count comes from the level table, so this case follows
                                      // when the number of levels changes.
                                      m.LevelWithUnlock = static_cast<LevelName>(BuiltInLevelCount());
                                  }),
        Forge<MsgUnlockAvailable>(NoValue(3), [](auto& m) { m.UnlockType = static_cast<UnlockType>(3); }),
        Forge<MsgUnlockAvailable>(NoValue(AnimalSlotCount),
                                  [](auto& m) { m.AssociatedCharacter = static_cast<Animals>(AnimalSlotCount); }),
        Forge<MsgUnlockAvailable>("5 is outside 1 to 4", [](auto& m) { m.playerLocalNumber = 5; }),
        Forge<MsgClientKicked>(NoValue(4), [](auto& m) { m.kickReason = static_cast<KickReasons>(4); }),
        Forge<MsgVoteToKick>("5 is outside 1 to 4",
                             [](auto& m) {
                                 // The voter is in order here; it is the player to be kicked, 5,
                                 // who lies outside 1 to 4. The later vote turns this round, with
                                 // a wrong voter and a target in range.
                                 m.NetworkPlayerVoting = 2;
                                 m.NetworkPlayerToKick = 5;
                             }),
        Forge<MsgConnectionQuality>(NoValue(4),
                                    [](auto& m) {
                                        m.NetworkPlayerNumber = 2;
                                        m.Quality = static_cast<ConnectionQuality>(4);
                                    }),
        Forge<MsgPlayerSkillUpdated>(NotFinite, [](auto& m) { m.SkillMean = NaN; }),
        Forge<MsgPlayerHandicapSet>(NoValue(4),
                                    [](auto& m) {
                                        m.NetworkPlayerNumber = 2;
                                        m.Action = static_cast<HandicapAction>(4);
                                    }),
        Forge<MsgCommunicateCharacterOutfits>(NoValue(-1), [](auto& m) { m.Animal = static_cast<Animals>(-1); }),
        Forge<MsgSetCustomPortalInfo>(NoValue(28), [](auto& m) { m.PortalID = static_cast<PortalID>(28); }),
        Forge<MsgSetCustomBackground>(NoValue(17), [](auto& m) { m.newBackground = static_cast<BackgroundType>(17); }),
        Forge<MsgSetCustomMusic>(NoValue(-1), [](auto& m) { m.newLevelMusic = static_cast<LevelName>(-1); }),
        Forge<MsgPrepareToReloadScene>(NoValue(-1), [](auto& m) { m.reloadToMode = static_cast<GameMode>(-1); }),
        Forge<MsgSetCustomAmbience>(NoValue(99), [](auto& m) { m.newLevelAmbiance = static_cast<LevelName>(99); }),
        Forge<MsgPlatformDancing>("a coordinate is not finite",
                                  [](auto& m) {
                                      m.PlayerNumber = 2;
                                      m.PlatformPosition.y = NaN;
                                  }),

        Forge<MsgPiecePicked>(ForTheHost, [](auto& m) { m.PlayerNumber = 1; }),
        Forge<MsgPiecePlaced>(ForTheHost, [](auto& m) { m.PlayerNumber = 1; }),
        Forge<MsgPlayerHandicapSet>(ForTheHost, [](auto& m) { m.NetworkPlayerNumber = 1; }),
        Forge<MsgPieceDestroyed>(ForTheHost, [](auto& m) { m.MachineNetworkNumber = 1; }),
        Forge<MsgCharacterSuccess>("it speaks for the character of player 1, which the sender does not own",
                                   [](auto& m) { m.NetworkPlayerNumber = 1; }),
        Forge<MsgPointAwarded>("a client awards only trap points", [](auto& m) { m.PlayerNumber = 2; }),
        Forge<MsgPointAwarded>("no death that the sender told of in this run is owed to player 2",
                               [](auto& m) {
                                   // The trap type gets this award past the rule that the case
                                   // before it breaks. It is then refused for want of a death, so
                                   // the sender must not have reported one in this run that would
                                   // owe player 2 points.
                                   m.PlayerNumber = 2;
                                   m.PointType = PointBlockType::trap;
                               }),
        Forge<MsgBookPiecePicked>(ForTheHost, [](auto& m) { m.NetworkPlayerNumber = 1; }),
        Forge<MsgSetPartyPieceID>(ForTheHost, [](auto& m) { m.NetworkPlayerNumber = 1; }),
        Forge<MsgClientLoadedTreehouse>(ForTheHost, [](auto& m) { m.NetworkPlayerNumber = 1; }),
        Forge<MsgChat>(ForTheHost, [](auto& m) { m.NetworkPlayerNumber = 1; }),
        Forge<MsgPortalHasUnlock>(ForTheHost, [](auto& m) { m.PlayerNetworkNumber = 1; }),
        Forge<MsgUnlockAvailable>("it names connection 0, not the sender's",
                                  [](auto& m) {
                                      m.connid = 0;
                                      // In range, so that connection 0 is what the refusal names.
                                      m.playerLocalNumber = 1;
                                  }),
        Forge<MsgVoteToKick>(ForTheHost,
                             [](auto& m) {
                                 m.NetworkPlayerVoting = 1;
                                 m.NetworkPlayerToKick = 2;
                             }),
        Forge<MsgConnectionQuality>(ForTheHost, [](auto& m) { m.NetworkPlayerNumber = 1; }),
        Forge<MsgAFKPlayer>(ForTheHost, [](auto& m) { m.PlayerNetworkNumber = 1; }),
        Forge<MsgPiecePickedUp>(ForTheHost, [](auto& m) { m.PlayerNumber = 1; }),
        Forge<MsgSnapshotLoadingDone>(ForTheHost, [](auto& m) { m.PlayerNetworkNumber = 1; }),
        Forge<MsgPlayerWantsToRetry>(ForTheHost, [](auto& m) { m.networkNumber = 1; }),
        Forge<MsgPunchingBlockTriggered>(ForTheHost, [](auto& m) { m.playerNumber = 1; }),
        Forge<MsgForcedPieceSpawned>(ForTheHost, [](auto& m) { m.playerNumber = 1; }),
        Forge<MsgPlatformDancing>(ForTheHost, [](auto& m) { m.PlayerNumber = 1; }),
    };
    forgeries.insert(forgeries.end(), others.begin(), others.end());
    return forgeries;
}

Bytes Truncated(MessageId id, const GameMessage& record) {
    NetWriter payload;
    payload.Write(record);
    Bytes bytes = payload.Take();
    // A message without fields has nothing to cut off. The empty result tells the caller so, and
    // must not be taken for a frame.
    if (bytes.empty()) return {};
    bytes.pop_back();
    NetWriter frame;
    // The payload is shortened before it is framed, so the frame is whole and the record inside it
    // ends early: a record of 9 bytes travels as a payload of 8.
    frame.Write(NetFrame{id, bytes});
    return frame.Take();
}

std::string HostState() {
    // The rules come first, as the XML of the preset made from the current ones, so that a forged
    // rule change would show in the text.
    std::string state = GameRulePreset::GetRulesetFromCurrentRules().GetRulesetXmlString() + "\n";
    if (const Ref<GameControl> match = GameControl::Current()) {
        state += fmt::format("phase {}\n", static_cast<int>(match->Phase()));
    }
    for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
        if (!piece) continue;
        const Object& object = piece->GetObject();
        const Vec3 at = object.Position();
        const Vec3 scale = object.LocalScale();
        // Positions are written to three decimals, so a move of less than about half a thousandth
        // may not show. Scales use {:g}, with six significant digits.
        state += fmt::format("piece {} {} by {} placed {} held {} at {:.3f},{:.3f},{:.3f} scaled {:g},{:g},{:g}\n",
                             piece->ID, object.Name(), piece->placedByPlayerNumber, piece->Placed(), piece->PickedUp(),
                             at.x, at.y, at.z, scale.x, scale.y, scale.z);
    }
    for (const Ref<LobbyPlayer>& player : Scene::FindAll<LobbyPlayer>()) {
        state += fmt::format("lobby player {} on machine {} in seat {}{}\n", player->networkNumber,
                             player->playerNodeID, player->localNumber, player->IsHost ? ", the host" : "");
    }
    for (const Ref<GamePlayer>& player : Scene::FindAll<GamePlayer>()) {
        // Outfits and the total are part of the line because forged messages aim at both: a
        // changed outfit or a wrongly awarded point makes the text differ.
        state += fmt::format("player {} {} animal {} outfits {} has {}\n", player->networkNumber, player->playerName,
                             static_cast<int>(player->PickedAnimal), fmt::join(player->characterOutfitsList, ","),
                             ScoreKeeper::Instance().GetPlayerTotal(player.Get()));
    }
    // Only the number of new points is written, so exchanging one for another would not show here.
    state += fmt::format("{} new points\n", ScoreKeeper::Instance().NewPointBlocks().size());
    return state;
}

}  // namespace brambleton
