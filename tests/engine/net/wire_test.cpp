/*
 * Pins the byte form of what peers exchange, and the tracking that decides which synced fields are
 * sent. Values are written, compared with fixed bytes and read back, because both ends of a link
 * must agree on each byte. `SyncedState` numbers its fields by the order in which they are added;
 * `TakeChanges` returns one bit for each field that differs from what was last taken, and `Write`
 * sends the fields of those bits.
 */
#include <gmock/gmock.h>

#include "engine/net/synced_state.h"
#include "engine/net/wire/net_frame.h"

namespace brambleton {
namespace {

// Checks both directions, then that each shorter piece of the bytes, the empty one included,
// throws instead of giving a value.
template <class Value>
void ExpectWireForm(const Value& value, const Bytes& bytes) {
    NetWriter writer;
    writer.Write(value);
    EXPECT_EQ(writer.Data(), bytes);

    NetReader reader(bytes);
    EXPECT_EQ(reader.Next<Value>(), value);
    EXPECT_TRUE(reader.AtEnd());
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_THROW(NetReader(ByteSpan(bytes).first(cut)).Next<Value>(), WireError);
    }
}

template <class Value>
Value ReadFrom(const Bytes& bytes) {
    return NetReader(bytes).Next<Value>();
}

TEST(Wire, PackedNumbersChangeFormAtEachBoundary) {
    // Up to 240 a number is its own byte. Up to 2287 the rest above 240 is split: 2287 leaves
    // 2047, or 7 times 256 plus 255, giving 0xF1 + 7 and 0xFF. Up to 67823 two bytes, high first,
    // hold the rest above 2288. Beyond that the lead byte tells how many bytes follow, low first.
    const std::pair<uint64_t, Bytes> cases[] = {
        {240, {0xF0}},
        {241, {0xF1, 0x01}},
        {2287, {0xF8, 0xFF}},
        {2288, {0xF9, 0x00, 0x00}},
        {2289, {0xF9, 0x00, 0x01}},
        {67823, {0xF9, 0xFF, 0xFF}},
        {67824, {0xFA, 0xF0, 0x08, 0x01}},
        {16777215, {0xFA, 0xFF, 0xFF, 0xFF}},
        {16777216, {0xFB, 0, 0, 0, 1}},
        {1ull << 32, {0xFC, 0, 0, 0, 0, 1}},
        {1ull << 40, {0xFD, 0, 0, 0, 0, 0, 1}},
        {1ull << 48, {0xFE, 0, 0, 0, 0, 0, 0, 1}},
        {1ull << 56, {0xFF, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto& [value, bytes] : cases) {
        ExpectWireForm(value, bytes);
        if (value <= UINT32_MAX) ExpectWireForm(static_cast<uint32_t>(value), bytes);
    }
    ExpectWireForm(-1, {0xFB, 0xFF, 0xFF, 0xFF, 0xFF});
    // Read as 32 bits, the lead byte 0xFF takes four bytes, not eight.
    EXPECT_EQ(ReadFrom<uint32_t>({0xFF, 7, 0, 0, 0}), 7u);
}

TEST(Wire, EachTypeHasItsForm) {
    enum class Side { Behind = -1 };
    ExpectWireForm(true, {1});
    ExpectWireForm(uint16_t{300}, {0xF1, 0x3C});
    // An enum goes as four plain bytes, unlike the packed -1 of an `int`.
    ExpectWireForm(Side::Behind, {0xFF, 0xFF, 0xFF, 0xFF});
    ExpectWireForm(1.0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
    ExpectWireForm(std::string("é"), {2, 0, 0xC3, 0xA9});
    ExpectWireForm(Vec2(1, 2), {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40});
    ExpectWireForm(Vec3(1, 0, 2), {0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40});
    // The constructor takes w first, the wire has it last.
    ExpectWireForm(Quat(1, 2, 0, 0), {0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F});
    ExpectWireForm(Color{2, 0, 0, 1}, {0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F});
    ExpectWireForm(Bytes{255}, {1, 0, 255});
    ExpectWireForm(std::vector{5, 241}, {2, 0, 5, 0xF1, 0x01});
    ExpectWireForm(std::vector{false, true}, {2, 0, 0, 1});
    ExpectWireForm(std::vector<std::string>{"", "a"}, {2, 0, 0, 0, 1, 0, 'a'});
    EXPECT_FALSE(ReadFrom<bool>({2}));
}

TEST(Wire, WhatIsTooLongOrNotFiniteIsRefused) {
    EXPECT_NO_THROW(NetFrame::Encode(48, std::string(32767, 'a')));
    EXPECT_THROW(NetFrame::Encode(48, std::string(32768, 'a')), WireError);
    // The count takes two bytes, so 65533 fills a payload of 65535.
    EXPECT_NO_THROW(NetFrame::Encode(48, Bytes(65533)));
    EXPECT_THROW(NetFrame::Encode(48, Bytes(65534)), WireError);
    EXPECT_THROW(NetWriter().Write(Bytes(65536)), WireError);

    // All the bytes the length promises are there, so it is the length, 0x8000, that is refused.
    Bytes longString(2 + 32768);
    longString[1] = 0x80;
    EXPECT_THROW(ReadFrom<std::string>(longString), WireError);
    EXPECT_THROW(ReadFrom<Vec2>({0, 0, 0xC0, 0x7F, 0, 0, 0, 0}), WireError);
}

TEST(Wire, NamesHashAsPeersExpect) {
    EXPECT_EQ(Wire::Hash("LobbyPlayer:Cmd:CmdSetMainUser"), 0xEF5A5EAF);
    EXPECT_EQ(Wire::Hash("NetworkSurrogate:Rpc:RpcSetTrigger"), 0xF6B54696);
}

TEST(Wire, StateIsSentInFullOrAsBitsAndChanges) {
    int number = 7;
    std::vector<int> list{1};
    bool flag = false;
    SyncedState state;
    state.Add(number, list, flag);
    // A field never taken counts as changed, so this makes the present values the base.
    state.TakeChanges(SyncedState::AllBits);

    NetWriter writer;
    state.Write(writer, SyncedState::Form::Full, 0);
    EXPECT_EQ(writer.Take(), (Bytes{7, 1, 0, 1, 0}));

    list.clear();
    flag = true;
    // Bits 1 and 2 give the 6, then come an empty list and the flag; the number is left out.
    state.Write(writer, SyncedState::Form::Changes, state.TakeChanges(SyncedState::AllBits));
    EXPECT_EQ(writer.Take(), (Bytes{6, 0, 0, 1}));
    EXPECT_EQ(state.TakeChanges(SyncedState::AllBits), 0u);
}

TEST(Wire, EachChangeIsTakenOnceAndAValueBackAtWhatWasSentIsNone) {
    float speed = 1;
    Vec2 way{1, 0};
    std::string name = "a";
    SyncedState state;
    state.Add(speed, way, name);
    EXPECT_EQ(state.TakeChanges(SyncedState::AllBits), 0b111u);

    speed = 2;
    speed = 1;
    name = "b";
    name = "a";
    EXPECT_EQ(state.TakeChanges(SyncedState::AllBits), 0u);

    way = {0, 1};
    // A change outside the mask is not lost: it waits for a call that asks for it.
    EXPECT_EQ(state.TakeChanges(0b001), 0u);
    EXPECT_EQ(state.TakeChanges(SyncedState::AllBits), 0b010u);
    EXPECT_EQ(state.TakeChanges(SyncedState::AllBits), 0u);

    // The sign of a zero is sent, and so is a change of it.
    speed = -0.0f;
    name = "c";
    EXPECT_EQ(state.TakeChanges(SyncedState::AllBits), 0b101u);
    speed = 0;
    way = {1, 0};
    EXPECT_EQ(state.TakeChanges(0b011), 0b011u);
    EXPECT_EQ(state.TakeChanges(SyncedState::AllBits), 0u);
}

TEST(Wire, AChangeInAnyPartOfAPlainValueIsSeen) {
    bool flag = false;
    int count = 1;
    double seconds = 1;
    Vec2 way{1, 2};
    Vec3 place{1, 2, 3};
    Quat turn{1, 0, 0, 0};
    Color tint{0.1f, 0.2f, 0.3f, 0.4f};
    SyncedState state;
    state.Add(flag, count, seconds, way, place, turn, tint);
    EXPECT_EQ(state.TakeChanges(SyncedState::AllBits), 0b1111111u);

    struct Case {
        const char* change;
        std::function<void()> make;
        uint32_t bit;
    };
    const Case cases[] = {
        {"a flag", [&] { flag = true; }, 1u << 0},
        {"the high byte of a number", [&] { count += 1 << 24; }, 1u << 1},
        {"the low byte of a number", [&] { count += 1; }, 1u << 1},
        {"a double", [&] { seconds = 2; }, 1u << 2},
        {"the second half of a vector", [&] { way.y = 3; }, 1u << 3},
        {"the middle of a vector of three", [&] { place.y = 5; }, 1u << 4},
        {"the end of a vector of three", [&] { place.z = 4; }, 1u << 4},
        {"the last part of a turn", [&] { turn.z = 0.5f; }, 1u << 5},
        {"the third part of a colour", [&] { tint.b = 0.9f; }, 1u << 6},
    };
    // The cases run in order on the same values, so each must leave nothing for the next.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        test.make();
        EXPECT_EQ(state.TakeChanges(SyncedState::AllBits), test.bit);
        EXPECT_EQ(state.TakeChanges(SyncedState::AllBits), 0u);
    }
}

}  // namespace
}  // namespace brambleton
