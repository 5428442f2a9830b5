/*
 * Plays a session in which one process is host and client at once. A command runs inside the call,
 * while remote calls and messages wait for the next frame, so the tests call, check what has run,
 * then run frames and check again. The lamp's `heard`, the lobby's hooks and `notes` hold what
 * ran, in order.
 */
#include "engine/net/net_fixtures.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using LocalHostTest = NetTest;

TEST_F(LocalHostTest, SceneObjectsSleepUntilHostingStarts) {
    RunFrames(2);
    NetLamp& lamp = LampAt("Twin");
    EXPECT_FALSE(lamp.IsCreated());

    ASSERT_TRUE(Net::StartLocalHost());
    EXPECT_TRUE(lamp.IsActiveAndEnabled());
    EXPECT_TRUE(lamp.HasAuthority());
    EXPECT_EQ(Net::Find<NetLamp>(lamp.GetNetId()).Get(), &lamp);
    EXPECT_EQ(Net::ListeningPort(), 0);
    EXPECT_FALSE(Net::StartLocalHost());
}

TEST_F(LocalHostTest, CommandsRunAtOnceAndEchoesAtTheNextPump) {
    Net::StartLocalHost();
    RelayNotes();
    NetLamp& lamp = LampAt("Twin");
    // Starting the session may have noted a gained authority already.
    lamp.heard.clear();

    lamp.RpcFlash(1);
    lamp.CmdSetLevel(3);
    Net::SendToHost(MsgNote("own"));
    Net::SendToAll(MsgNote("all"));
    EXPECT_THAT(lamp.heard, ElementsAre("level 3 from here"));
    EXPECT_THAT(notes, IsEmpty());

    RunFrames();
    EXPECT_THAT(lamp.heard, ElementsAre("level 3 from here", "flash 1 with 0 colours"));
    EXPECT_THAT(notes, ElementsAre("own", "all"));
}

TEST_F(LocalHostTest, WhatDoesNotFitAFrameIsLoggedAndNotSent) {
    Net::StartLocalHost();
    RelayNotes();
    NetLamp& lamp = LampAt("Twin");
    lamp.heard.clear();
    ExpectedLog refusals("was not sent");

    // Three refusals: a string one past 32767 bytes, a byte list one past what its two-byte count
    // can hold, and one whose count fits but which leaves no room in the frame for the count
    // itself.
    Net::SendToHost(MsgNote(std::string(32768, 'a')));
    lamp.RpcShowPicture(Bytes(65536));
    lamp.RpcShowPicture(Bytes(65535));
    RunFrames();
    EXPECT_EQ(refusals.Count(), 3);
    EXPECT_THAT(notes, IsEmpty());
    EXPECT_THAT(lamp.heard, IsEmpty());
}

TEST_F(LocalHostTest, CallsWithoutASessionAreLoggedAndDoNotRun) {
    ExpectedLog command("Command function CmdSetLevel called on server.");
    ExpectedLog call("RPC Function RpcFlash called on client.");
    NetLamp& lamp = *Make("lamp")->Find<NetLamp>();
    lamp.CmdSetLevel(1);
    lamp.RpcFlash(1);
    EXPECT_THAT(lamp.heard, IsEmpty());
}

TEST_F(LocalHostTest, AHandlerMayStopTheSessionAndStartAnother) {
    Net::StartLocalHost();
    Net::HandleOnClient(MsgNote::Id, [this](const ReceivedMessage&) {
        notes.push_back("heard");
        Net::Stop();
        Net::StartLocalHost();
    });
    Net::SendToAll(MsgNote());
    // Still waiting when the handler ends the session that carried it, so it must not be heard in
    // the next one.
    Net::SendToAll(MsgNote());
    RunFrames(3);
    EXPECT_THAT(notes, ElementsAre("heard"));
    EXPECT_TRUE(LampAt("Twin").HasAuthority());
}

TEST_F(LocalHostTest, ASlotIsTakenAgainOnceItsPlayerIsGone) {
    Net::StartLocalHost();
    // The answer tells that the request went out, not that a slot was free: the fifth is true too,
    // and its refusal comes as a hook a frame later.
    for (int id = 1; id <= 5; ++id) EXPECT_TRUE(Lobby().AddPlayer(id));
    EXPECT_FALSE(Lobby().AddPlayer(1));
    RunFrames();
    EXPECT_EQ(Lobby().Heard("refused"), 1);

    Lobby().MemberAt(1)->RemovePlayer();
    EXPECT_EQ(Lobby().Heard("removed"), 1);
    EXPECT_EQ(Lobby().Members().size(), 3u);
    RunFrames();
    Lobby().AddPlayer(5);
    EXPECT_EQ(Lobby().MemberAt(1)->PlayerId(), 5);
    EXPECT_TRUE(Lobby().MemberAt(1)->IsOwnPlayer());
}

}  // namespace
}  // namespace brambleton
