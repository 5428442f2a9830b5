/*
 * Compares the relay's protobuf messages with exact bytes and exact JSON, so that a changed field
 * number, type or name in the schema fails here before two ends disagree.
 */
#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include "game/online/relay/messages/game-server.pb.h"
#include "game/online/relay/messages/health.pb.h"
#include "game/online/relay/messages/relay.pb.h"
#include "game/online/relay/messages/service-error.pb.h"

namespace brambleton {
namespace {

std::string Json(const google::protobuf::Message& message) {
    std::string json;
    EXPECT_TRUE(google::protobuf::util::MessageToJsonString(message, &json).ok());
    return json;
}

TEST(RelayMessagesTest, DefaultFieldsAreNotWritten) {
    EXPECT_EQ(Relay::PingRequest().SerializeAsString(), "");
    EXPECT_EQ(Relay::GetNextAvailableServerRequest().SerializeAsString(), "");
    EXPECT_EQ(Relay::ServiceError().SerializeAsString(), "");

    Relay::GetGameServerResponse server;
    server.set_serverip("10.0.0.7");
    // 0x0a is field 1 with a length, and 0x08 that length. The text is added separately, because a
    // hex escape would swallow the digits that follow it.
    EXPECT_EQ(server.SerializeAsString(), std::string("\x0a\x08") + "10.0.0.7");
    server.set_serverport(7777);
    // 0x10 is field 2 as a varint. 7777 is 60 * 128 + 97: first the low 97 with the continuation
    // bit, 0xe1, then 60, 0x3c.
    EXPECT_EQ(server.SerializeAsString(), std::string("\x0a\x08") + "10.0.0.7" + "\x10\xe1\x3c");
}

TEST(RelayMessagesTest, TagsAndJsonNamesFollowTheSchema) {
    Relay::ServiceError error;
    error.set_errorcode(404);
    error.set_path("relay/get-game-server");
    // 404 is 3 * 128 + 20, hence 0x94 0x03; 0x15 is the path's length, 21.
    EXPECT_EQ(error.SerializeAsString(), std::string("\x08\x94\x03\x12\x15") + "relay/get-game-server");
    EXPECT_EQ(Json(error), R"({"errorCode":404,"path":"relay/get-game-server"})");

    Relay::RegisterGameRequest registration;
    registration.set_gameid("ABCD1234");
    registration.set_serverid("relay-1");
    EXPECT_EQ(Json(registration), R"({"gameId":"ABCD1234","serverId":"relay-1"})");
    EXPECT_EQ(registration.GetDescriptor()->file()->name(), "game-server.proto");
    EXPECT_EQ(Relay::GetIpResponse::descriptor()->full_name(), "Relay.GetIpResponse");
}

TEST(RelayMessagesTest, UnknownFieldsAreKeptThroughAParse) {
    // The known ip, then an unknown field 9 holding a varint 5.
    const std::string wire = std::string("\x0a\x03") + "1.2" + "\x48\x05";
    Relay::GetIpResponse answer;
    ASSERT_TRUE(answer.ParseFromString(wire));
    EXPECT_EQ(answer.ip(), "1.2");
    // The unknown field is written after the known one, so the bytes match.
    EXPECT_EQ(answer.SerializeAsString(), wire);
}

}  // namespace
}  // namespace brambleton
