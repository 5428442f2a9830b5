/*
 * Implements the networked components and the fixture that the session tests share. A command or
 * remote call opens with its macro, which decides whether the lines below it run on this peer;
 * what runs then changes synced fields or notes itself in `heard`.
 */
#include "engine/net/net_fixtures.h"

#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"

namespace brambleton {

REGISTER_COMPONENT(NetLamp);
REGISTER_COMPONENT(FancyLamp);
REGISTER_COMPONENT(NetChime);
REGISTER_COMPONENT(HallLobby);

void NetLamp::DescribeSynced(SyncedState& state) {
    state.Add(level, colours);
    state.AddWithHook(label, [this] { shownLabel = label; });
}

void NetLamp::CmdSetLevel(int newLevel) {
    COMMAND(CmdSetLevel, newLevel);
    level = newLevel;
    heard.push_back(fmt::format("level {} from {}", level, Net::CommandSender() ? "afar" : "here"));
}

void NetLamp::CmdRename(const std::string& newLabel, Glow glow, Object* friendly) {
    COMMAND(CmdRename, newLabel, glow, friendly);
    // Runs as the host's own call, so it notes "here" even for a rename from afar; for the label
    // below the client is the sender again.
    CmdSetLevel(static_cast<int>(glow));
    label = newLabel + (friendly ? " and " + friendly->Name() : "") + (Net::CommandSender() ? " from afar" : "");
}

void NetLamp::CmdReset() {
    HOST_COMMAND(CmdReset);
    level = 0;
}

void NetLamp::RpcFlash(int number) {
    REMOTE_CALL(RpcFlash, number);
    heard.push_back(fmt::format("flash {} with {} colours", number, colours.size()));
}

void NetLamp::RpcShowPicture(const Bytes& picture) {
    REMOTE_CALL(RpcShowPicture, picture);
    heard.push_back(fmt::format("picture of {}", picture.size()));
}

void FancyLamp::DescribeSynced(SyncedState& state) {
    // Changes are told apart by the order of adding, so the base's fields keep their places and
    // `tint` comes last.
    NetLamp::DescribeSynced(state);
    state.Add(tint);
}

void FancyLamp::CmdSetTint(Color newTint) {
    COMMAND(CmdSetTint, newTint);
    tint = newTint;
}

void NetChime::DescribeSynced(SyncedState& state) {
    state.Add(rings);
}

void NetChime::CmdRing() {
    COMMAND(CmdRing);
    ++rings;
}

NetTest::NetTest() {
    EXPECT_TRUE(Scene::LoadNow("test/net/hall"));
}

NetTest::~NetTest() {
    Net::Stop();
    Net::SetTransportFactory({});
}

void NetTest::RelayNotes() {
    const auto read = [](const ReceivedMessage& message) {
        MsgNote note;
        message.ReadInto(note);
        return note;
    };
    // The handlers outlive this call, so they hold `read` by copy.
    Net::HandleOnHost(MsgNote::Id, [=](const ReceivedMessage& message) { Net::SendToAll(read(message)); });
    Net::HandleOnClient(MsgNote::Id,
                        [=, this](const ReceivedMessage& message) { notes.push_back(read(message).text); });
}

}  // namespace brambleton
