#include "game/net/messages/message_table.h"

#include <gmock/gmock.h>

#include "engine/net/wire/net_frame.h"
#include "engine/system/random.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/messages/session_messages.h"

namespace brambleton {
namespace {

using testing::ElementsAre;

/// The record of that id, read from as many zero bytes as it takes.
std::unique_ptr<NetMessage> BlankRecord(MessageId id) {
    for (Bytes zeros; zeros.size() < 100; zeros.push_back(0)) {
        try {
            return MessageTable::Read({id, nullptr, zeros});
        } catch (const WireError&) {
        }
    }
    return nullptr;
}

std::vector<MessageId> BlanksRefusedFrom(const MessageSender& sender) {
    std::vector<MessageId> ids = MessageTable::HostIds();
    std::erase_if(ids, [&](MessageId id) { return MessageTable::MayRelay(id, *BlankRecord(id), sender); });
    return ids;
}

TEST(MessageTable, RecordsAreFramedByteForByte) {
    MsgAFKTimerChanged timer;
    timer.Time = 300;
    EXPECT_THAT(NetFrame::Encode(timer.GetId(), timer), ElementsAre(0x02, 0x00, 0x62, 0x00, 0xF1, 0x3C));

    MsgPrepareToReloadScene reload;
    reload.reloadToMode = GameMode::PARTY;
    reload.snapshotInfo = {LevelName::ROOFTOPS, "n", "c", LevelTypes::Any, "a", SocialPlatform::Android, "p", "d"};
    EXPECT_EQ(NetFrame::Encode(reload.GetId(), reload),
              (Bytes{31, 0, 94, 0, 2, 0, 0,   0, 1, 0, 0, 0, 1, 0,   'n', 1, 0,  'c',
                     2,  0, 0,  0, 1, 0, 'a', 5, 0, 0, 0, 1, 0, 'p', 1,   0, 'd'}));
}

TEST(MessageTable, EachIdReadsAsItsOwnRecord) {
    EXPECT_EQ(MessageTable::HostIds().size(), 49u);
    EXPECT_EQ(MessageTable::ClientIds().size(), 56u);
    for (MessageId id : MessageTable::ClientIds()) {
        EXPECT_EQ(BlankRecord(id)->GetId(), id == NetMsgTypes::PartyBoxClosed ? MsgPartyBoxOpen::Id : id);
    }
    for (MessageId id : {47, 51, 105}) EXPECT_FALSE(BlankRecord(id));
    EXPECT_THROW(MessageTable::Read({MsgSwitchToMode::Id, nullptr, Bytes{4, 0, 0, 0}}), WireError);
}

TEST(MessageTable, AClientSpeaksOnlyForItself) {
    EXPECT_THAT(BlanksRefusedFrom({.isHost = true, .inLevel = true}), ElementsAre());
    // A blank record names player 0.
    EXPECT_THAT(BlanksRefusedFrom({.playerNumbers = {3, 0}}),
                ElementsAre(48, 49, 50, 52, 53, 54, 63, 78, 79, 80, 86, 87, 91, 97, 98, 100, 101));
    EXPECT_THAT(BlanksRefusedFrom({.playerNumbers = {3}, .inLevel = true}),
                ElementsAre(48, 49, 50, 52, 53, 54, 57, 58, 63, 68, 69, 70, 71, 72, 73, 76, 77, 78, 79, 80, 82, 83, 84,
                            86, 87, 91, 92, 97, 98, 100, 101, 102, 103));

    const MessageSender third{.playerNumbers = {3}};
    MsgPointAwarded point;
    point.PointType = PointBlockType::trap;
    EXPECT_TRUE(MessageTable::MayRelay(point.Id, point, third));
    MsgVoteToKick vote;
    vote.NetworkPlayerVoting = 3;
    EXPECT_TRUE(MessageTable::MayRelay(vote.Id, vote, third));
}

TEST(MessageTable, RandomPayloadsAreRefusedOrRelayedStably) {
    RandomSource luck(3);
    int accepted = 0;
    for (MessageId id : MessageTable::ClientIds()) {
        for (int round = 0; round < 200; ++round) {
            Bytes payload(luck.Range(0, luck.Range(1, 80)));
            for (uint8_t& byte : payload) byte = luck.Value() < 0.7f ? 0 : static_cast<uint8_t>(luck.Next());
            NetWriter relayed;
            try {
                relayed.Write(*MessageTable::Read({id, nullptr, payload}));
            } catch (const WireError&) {
                continue;
            }
            ++accepted;
            NetWriter again;
            again.Write(*MessageTable::Read({id, nullptr, relayed.Data()}));
            EXPECT_EQ(again.Data(), relayed.Data());
        }
    }
    EXPECT_GT(accepted, 200);
}

}  // namespace
}  // namespace brambleton
