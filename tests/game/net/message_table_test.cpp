/*
 * Pins down how message ids, records and bytes belong together, and which messages a sender may
 * have passed on. Records are written with NetWriter or NetFrame::Encode and come back through
 * MessageTable::Read, where a WireError is the sign of refusal that the tests look for.
 * MessageTable::MayRelay then weighs a record against a MessageSender, and for trap points and
 * piece placements also against MessageLedger. That ledger is one shared instance, so the tests
 * that fill it start with Clear.
 */
#include "game/net/messages/message_table.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/net/wire/net_frame.h"
#include "engine/system/math/random.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/message_ledger.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/messages/session_messages.h"

namespace brambleton {
namespace {

using testing::ElementsAre;

/// The record of that id, read from as many zero bytes as it takes.
std::unique_ptr<GameMessage> RecordOfZeros(MessageId id) {
    // Lengths 0 to 99 are tried in turn and the first one that Read accepts wins. Null means that
    // none of them made a record.
    for (Bytes zeros; zeros.size() < 100; zeros.push_back(0)) {
        try {
            return MessageTable::Read({id, nullptr, zeros});
        } catch (const WireError&) {
        }
    }
    return nullptr;
}

// Starts from the host ids and drops those whose blank record may be relayed, so the refused ones
// are left in the table's order, on which the ElementsAre checks depend.
std::vector<MessageId> BlanksRefusedFrom(const MessageSender& sender) {
    std::vector<MessageId> ids = MessageTable::HostIds();
    std::erase_if(ids, [&](MessageId id) { return MessageTable::MayRelay(id, *MessageTable::Blank(id), sender); });
    return ids;
}

TEST(MessageTable, RecordsAreFramedByteForByte) {
    MsgAFKTimerChanged timer;
    timer.Time = 300;
    // Two bytes of payload length, low byte first, then two bytes of id (0x62 is 98), then the
    // payload, in which the time of 300 takes two bytes.
    EXPECT_THAT(NetFrame::Encode(timer.GetId(), timer), ElementsAre(0x02, 0x00, 0x62, 0x00, 0xF1, 0x3C));

    MsgPrepareToReloadScene reload;
    reload.reloadToMode = GameMode::PARTY;
    reload.snapshotInfo = {LevelName::ROOFTOPS, "n", "c", LevelTypes::Any, "a", SocialPlatform::Android, "p", "d"};
    // Four enums of four bytes and five strings of three bytes, a two-byte length and one letter
    // each, make 16 + 15 = 31, the length in front.
    EXPECT_EQ(NetFrame::Encode(reload.GetId(), reload),
              (Bytes{31, 0, 94, 0, 2, 0, 0,   0, 1, 0, 0, 0, 1, 0,   'n', 1, 0,  'c',
                     2,  0, 0,  0, 1, 0, 'a', 5, 0, 0, 0, 1, 0, 'p', 1,   0, 'd'}));
}

TEST(MessageTable, EachIdReadsAsItsOwnRecord) {
    EXPECT_EQ(MessageTable::HostIds().size(), 49u);
    EXPECT_EQ(MessageTable::ClientIds().size(), 56u);
    // Id 56 has no record type of its own: its blank is a MsgPartyBoxOpen and reports that type's
    // id, so ids are compared through the blank further down.
    constexpr MessageId PartyBoxClosed = 56;
    // A blank record holds defaults, and some defaults lie outside what a sent one may hold.
    const std::map<MessageId, std::string> blanksOutOfRange = {
        {MsgUnlockAvailable::Id, "0 is outside 1 to 4"},
        {MsgVoteToKick::Id, "0 is outside 1 to 4"},
    };
    for (MessageId id : MessageTable::ClientIds()) {
        const std::unique_ptr<GameMessage> blank = MessageTable::Blank(id);
        EXPECT_EQ(blank->GetId(), id == PartyBoxClosed ? MsgPartyBoxOpen::Id : id);
        NetWriter payload;
        payload.Write(*blank);
        const ReceivedMessage received{id, nullptr, payload.Data()};
        // ReadInto has to take even the two blanks that Read refuses, so the range check belongs
        // to Read and not to the parsing of the fields.
        EXPECT_NO_THROW(received.ReadInto(*MessageTable::Blank(id))) << MessageTable::Name(id);
        try {
            EXPECT_EQ(MessageTable::Read(received)->GetId(), blank->GetId());
            EXPECT_FALSE(blanksOutOfRange.contains(id)) << MessageTable::Name(id) << " read with its defaults";
        } catch (const WireError& refusal) {
            ASSERT_TRUE(blanksOutOfRange.contains(id)) << MessageTable::Name(id) << ": " << refusal.what();
            EXPECT_EQ(refusal.what(), blanksOutOfRange.at(id));
        }
    }
    for (MessageId id : {47, 51, 105}) EXPECT_FALSE(RecordOfZeros(id));
    EXPECT_THROW(MessageTable::Read({MsgSwitchToMode::Id, nullptr, Bytes{4, 0, 0, 0}}), WireError);
}

TEST(MessageTable, LogsNameEachIdOnce) {
    EXPECT_EQ(MessageTable::Name(63), "PointAwarded");
    EXPECT_EQ(MessageTable::Name(78), "LobbyVoting");
    EXPECT_EQ(MessageTable::Name(97), "HostEndedGame");
    EXPECT_EQ(MessageTable::Name(47), "message 47");
    std::set<std::string> names;
    for (MessageId id : MessageTable::Ids()) {
        const std::string name = MessageTable::Name(id);
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_TRUE(std::ranges::all_of(name, [](char letter) { return std::isalnum(letter); })) << name;
    }
    EXPECT_EQ(names.size(), 57u);
}

TEST(MessageTable, AClientSpeaksOnlyForItself) {
    EXPECT_THAT(BlanksRefusedFrom({.isHost = true, .inLevel = true}), ElementsAre());
    // A blank record names player 0, a character and a surrogate that the sender lacks, and connection 0; a blank
    // vote to kick names no player to kick, and a blank new piece has no id.
    EXPECT_THAT(
        BlanksRefusedFrom({.playerNumbers = {3, 0}}),
        ElementsAre(48, 49, 50, 52, 53, 54, 60, 63, 67, 69, 70, 74, 76, 78, 79, 80, 86, 87, 91, 97, 98, 100, 101));
    // Without number 0 the sender no longer owns the player that a blank names, so 16 more ids are
    // refused. Those refused above stay refused, so being in a level clears none of them.
    EXPECT_THAT(BlanksRefusedFrom({.playerNumbers = {3}, .inLevel = true}),
                ElementsAre(48, 49, 50, 52, 53, 54, 57, 58, 59, 60, 63, 67, 68, 69, 70, 71, 72, 73, 74, 76, 77, 78, 79,
                            80, 81, 82, 83, 84, 86, 87, 91, 92, 97, 98, 99, 100, 101, 102, 103));

    // Filled in with the sender's own player 3, a record passes. The vote may name somebody else's
    // player as its target, as long as the voter is the sender's own.
    const MessageSender third{.connection = 2, .playerNumbers = {3}, .characterNumbers = {3}};
    MsgCharacterSuccess success;
    success.NetworkPlayerNumber = 3;
    EXPECT_TRUE(MessageTable::MayRelay(success.Id, success, third));
    MsgVoteToKick vote;
    vote.NetworkPlayerVoting = 3;
    vote.NetworkPlayerToKick = 1;
    EXPECT_TRUE(MessageTable::MayRelay(vote.Id, vote, third));
}

/// Reads the record as a peer reads it off the wire.
void ReadAsSent(const GameMessage& record) {
    NetWriter payload;
    payload.Write(record);
    MessageTable::Read({record.GetId(), nullptr, payload.Data()});
}

/// The refusal of a piece's scale by the messages that pose a piece, or empty where both take it.
std::string ScaleRefusal(Vec3 scale) {
    MsgPiecePlaced placed;
    placed.PieceID = 7;
    placed.PieceScale = scale;
    MsgBookPiecePicked taken;
    taken.SetTransform = true;
    taken.PieceScale = scale;
    std::string refusals[2];
    // Kind 0 is the placement and kind 1 the pick; the cast gives both branches the common base
    // type. An accepted record leaves its string empty.
    for (int kind = 0; kind < 2; ++kind) {
        try {
            ReadAsSent(kind == 0 ? static_cast<const GameMessage&>(placed) : taken);
        } catch (const WireError& refusal) {
            refusals[kind] = refusal.what();
        }
    }
    EXPECT_EQ(refusals[0], refusals[1]) << scale.x << " " << scale.y << " " << scale.z;
    return refusals[0];
}

TEST(MessageTable, APieceIsScaledOnlyByTheFlipsOfACursor) {
    for (Vec3 flip : {Vec3(1, 1, 1), Vec3(-1, 1, 1), Vec3(1, -1, 1), Vec3(-1, -1, 1)}) {
        EXPECT_EQ(ScaleRefusal(flip), "") << flip.x << " " << flip.y;
    }
    const std::pair<Vec3, const char*> refused[] = {
        {{1e6f, 1e6f, 1}, "a piece is not scaled by 1e+06, 1e+06, 1"},
        {{0, 0, 0}, "a piece is not scaled by 0, 0, 0"},
        {{-2, 1, 1}, "a piece is not scaled by -2, 1, 1"},
        {{1, 0.5f, 1}, "a piece is not scaled by 1, 0.5, 1"},
        {{1, 1, -1}, "a piece is not scaled by 1, 1, -1"},
    };
    for (const auto& [scale, refusal] : refused) EXPECT_EQ(ScaleRefusal(scale), refusal);

    // What the game sends without a pose: a skipped placement, and a piece taken without a model to copy.
    MsgPiecePlaced skipped;
    skipped.PlayerNumber = 2;
    EXPECT_NO_THROW(ReadAsSent(skipped));
    MsgBookPiecePicked fresh;
    fresh.PieceID = 7;
    EXPECT_NO_THROW(ReadAsSent(fresh));
}

TEST(MessageTable, RandomPayloadsAreRefusedOrRelayedStably) {
    RandomSource luck(3);
    int accepted = 0;
    for (MessageId id : MessageTable::ClientIds()) {
        for (int round = 0; round < 200; ++round) {
            Bytes payload(luck.Range(0, luck.Range(1, 80)));
            // Mostly zeros keep two-byte lengths and enum values small; evenly random bytes would
            // make them so large that few payloads were accepted.
            for (uint8_t& byte : payload) byte = luck.Value() < 0.7f ? 0 : static_cast<uint8_t>(luck.Next());
            NetWriter relayed;
            try {
                relayed.Write(*MessageTable::Read({id, nullptr, payload}));
            } catch (const WireError&) {
                continue;
            }
            ++accepted;
            NetWriter again;
            // This read stands outside the try, so a relayed record that its receiver refuses
            // fails the test. The bytes are compared with the first rewrite because the raw
            // payload need not be in the form that the writer gives it.
            again.Write(*MessageTable::Read({id, nullptr, relayed.Data()}));
            EXPECT_EQ(again.Data(), relayed.Data());
        }
    }
    // One id can add at most 200, its number of rounds, so passing this takes accepted payloads of
    // at least two ids.
    EXPECT_GT(accepted, 200);
}

TEST(MessageTable, EachDeathThatAClientToldOfOwesOneTrapPointToItsKiller) {
    MessageLedger& ledger = MessageLedger::Instance();
    ledger.Clear();
    const MessageSender victim{.connection = 2, .playerNumbers = {2}};
    MsgPointAwarded point;
    point.PointType = PointBlockType::trap;
    point.PlayerNumber = 1;
    EXPECT_FALSE(MessageTable::MayRelay(point.Id, point, victim));

    ledger.NoteDeath(2, 1);
    ledger.NoteDeath(2, 1);
    ledger.NoteDeath(3, 4);
    point.PlayerNumber = 4;
    EXPECT_FALSE(MessageTable::MayRelay(point.Id, point, victim)) << "another connection's death";
    point.PlayerNumber = 1;
    // MayRelay spends what it grants: two noted deaths allow two points, and the third call is
    // refused. Asking twice about one message would therefore use up two deaths.
    EXPECT_TRUE(MessageTable::MayRelay(point.Id, point, victim));
    EXPECT_TRUE(MessageTable::MayRelay(point.Id, point, victim));
    EXPECT_FALSE(MessageTable::MayRelay(point.Id, point, victim));

    ledger.NoteDeath(2, 1);
    ledger.ForgetDeaths();
    EXPECT_FALSE(MessageTable::MayRelay(point.Id, point, victim)) << "a death of the last run";
}

TEST(MessageTable, APlayerPlacesOnlyThePieceInItsHandInTheOrderTheHostPassesThemOn) {
    MessageLedger& ledger = MessageLedger::Instance();
    ledger.Clear();
    const MessageSender second{.connection = 2, .playerNumbers = {2}, .inLevel = true};
    const MessageSender third{.connection = 3, .playerNumbers = {3}, .inLevel = true};
    const auto places = [](const MessageSender& sender, int piece) {
        MsgPiecePlaced placed;
        placed.PlayerNumber = sender.playerNumbers.front();
        placed.PieceID = piece;
        placed.PieceScale = Vec3(1);
        return MessageTable::MayRelay(placed.Id, placed, sender);
    };
    const std::vector<int> both = {2, 3};

    EXPECT_FALSE(places(second, 7)) << "nothing in hand yet";
    // The arguments are connection, player, piece and the connections still present. The pick
    // alone puts 7 in the hand of player 2, and placing it does not empty the hand, so a second
    // placement passes.
    EXPECT_TRUE(ledger.TakeNewPiece(2, 2, 7, both));
    EXPECT_TRUE(places(second, 7)) << "right behind the pick";
    EXPECT_TRUE(places(second, 7)) << "again while it is put down";
    EXPECT_FALSE(places(second, 8));
    EXPECT_FALSE(ledger.TakeNewPiece(3, 3, 7, both)) << "the id is in another hand";

    // Once placed, piece 7 goes to whoever lifts it first. Player 3's lift comes first here, so
    // player 2's is without effect.
    ledger.LiftPiece(3, 3, 7, both);
    ledger.LiftPiece(2, 2, 7, both);
    EXPECT_FALSE(places(second, 7)) << "a piece put down is free to lift, and of two lifts the first wins";
    EXPECT_TRUE(places(third, 7));

    ledger.LiftPiece(3, 3, 7, both);
    // Connection 3 is absent from this list, so its hold on 7 no longer counts and the later lift
    // wins this time.
    ledger.LiftPiece(2, 2, 7, {2});
    EXPECT_TRUE(places(second, 7)) << "the hand of a connection that went holds nothing";
    EXPECT_FALSE(places(third, 7));
    EXPECT_TRUE(places(third, 0)) << "a skip names no piece";
}

TEST(MessageTable, APlayerThatLeftLetsGoOfItsHandAndTakesNothingMore) {
    MessageLedger& ledger = MessageLedger::Instance();
    ledger.Clear();
    const std::vector<int> both = {0, 2};
    ASSERT_TRUE(ledger.TakeNewPiece(0, 3, 7, both));
    ASSERT_TRUE(ledger.PlacePiece(0, 3, 7));
    ASSERT_TRUE(ledger.TakeNewPiece(0, 3, 8, both));
    ledger.PlayerLeft(3);

    EXPECT_TRUE(ledger.TakeNewPiece(2, 2, 8, both)) << "the hand of a player that left holds nothing";
    // A lift from its cursor that the host passes on after its leaving finds no cursor of it on any peer.
    ledger.LiftPiece(0, 3, 7, both);
    ledger.LiftPiece(2, 2, 7, both);
    EXPECT_TRUE(ledger.PlacePiece(2, 2, 7)) << "the lift that every peer acts on is the guest's";
    EXPECT_FALSE(ledger.PlacePiece(0, 3, 7));
    // A new id is refused as well, though connection 0 is still present: the ledger remembers the
    // player as gone, not the connection.
    EXPECT_FALSE(ledger.TakeNewPiece(0, 3, 9, both));
}

}  // namespace
}  // namespace brambleton
