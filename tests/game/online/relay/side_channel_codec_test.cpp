/*
 * Checks the layers that a side channel message passes through: the cipher, the Base64 text around
 * its bytes, and the frames that carry it over a stream. The cipher has two forms. The one that
 * takes the key as bytes throws on bad input, while the one that takes it as a string gives
 * nothing, and the tests hold both to the same refusals. Frames are read back by a reader that is
 * fed pieces of any size and asked for whole payloads.
 */
#include "game/online/relay/side_channel_codec.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "server/relay_roles.h"

namespace brambleton {
namespace {

// Exactly 32 characters, the one length that the cipher takes.
const std::string Key = "0123456789abcdef0123456789ABCDEF";

// Only a view: the string must live as long as the span is used.
std::span<const uint8_t> KeyBytes(const std::string& key) {
    return {reinterpret_cast<const uint8_t*>(key.data()), key.size()};
}

TEST(SideChannelCodecTest, EveryEncipheringHasItsOwnVectorAndReadsBack) {
    const std::string clear = R"({"ID":"AddPlayerToMPSD","LobbyCode":"ABCD"})";
    const std::optional<std::string> first = CryptoEngine::AesEncrypt(clear, Key);
    const std::optional<std::string> second = CryptoEngine::AesEncrypt(clear, Key);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(CryptoEngine::AesDecrypt(*first, Key), clear);
    EXPECT_EQ(CryptoEngine::AesDecrypt(*second, Key), clear);
    // Another key reads as nothing, or, once in 256, as padding that happens to be sound around other bytes.
    EXPECT_NE(CryptoEngine::AesDecrypt(*first, std::string(Key.rbegin(), Key.rend())), clear);
}

TEST(SideChannelCodecTest, TheVectorAndWholePaddedBlocksMakeTheLength) {
    // The length is 16 for the vector plus the text filled up to whole blocks of 16, with at least
    // one byte of padding. So 15 bytes give 16 + 16 = 32, but 16 bytes need a further block of
    // padding and give 16 + 32 = 48.
    for (auto [clearBytes, cipherBytes] : {std::pair{1, 32}, {15, 32}, {16, 48}, {17, 48}, {32, 64}}) {
        const std::vector<uint8_t> cipher =
            CryptoEngine::AesEncrypt(std::vector<uint8_t>(clearBytes, 'x'), KeyBytes(Key));
        EXPECT_EQ(cipher.size(), static_cast<size_t>(cipherBytes)) << clearBytes;
    }
    // The text form is the Base64 of the same bytes: 48 / 3 * 4 = 64 characters.
    EXPECT_EQ(CryptoEngine::AesEncrypt(std::string(17, 'x'), KeyBytes(Key)).size(), 64u);
}

TEST(SideChannelCodecTest, WrongKeysEmptyDataAndDamagedTextsAreRefused) {
    for (size_t length : {0, 31, 33}) {
        const std::string key(length, 'k');
        EXPECT_THROW(CryptoEngine::AesEncrypt(std::string_view("text"), KeyBytes(key)), std::invalid_argument);
        EXPECT_EQ(CryptoEngine::AesEncrypt("text", key), std::nullopt) << length;
    }
    EXPECT_THROW(CryptoEngine::AesEncrypt(std::span<const uint8_t>(), KeyBytes(Key)), std::invalid_argument);

    // 20 bytes make 16 + 32 = 48. The two cuts below leave 16, a vector with nothing after it, and
    // 47, which is no multiple of 16.
    const std::vector<uint8_t> good = CryptoEngine::AesEncrypt(std::vector<uint8_t>(20, 'x'), KeyBytes(Key));
    std::vector<uint8_t> onlyTheVector(good.begin(), good.begin() + 16);
    std::vector<uint8_t> notWholeBlocks(good.begin(), good.end() - 1);
    for (const std::vector<uint8_t>& bad : {BadlyPaddedCipher(Key), onlyTheVector, notWholeBlocks}) {
        EXPECT_THROW(CryptoEngine::AesDecrypt(bad, KeyBytes(Key)), std::runtime_error);
        EXPECT_EQ(CryptoEngine::AesDecrypt(Base64Encode(bad), Key), std::nullopt);
    }
    // In turn: a length that is no multiple of four, padding in the middle, too much padding, a
    // line end, bits left over that are not zero, and a character outside the alphabet. "QR=="
    // would decode to the same byte as "QQ==", so accepting it would give one value two spellings.
    for (std::string notBase64 : {"abc", "ab=c", "a===", "QUJD\n", "QR==", "QUI*"}) {
        EXPECT_EQ(Base64Decode(notBase64), std::nullopt) << notBase64;
        EXPECT_EQ(CryptoEngine::AesDecrypt(notBase64, Key), std::nullopt) << notBase64;
    }
}

TEST(SideChannelCodecTest, Base64RoundsEveryRemainder) {
    const std::vector<uint8_t> bytes = {0x00, 0xff, 0x10, 0xfb, 0xef};
    // Lengths 0 to 5 meet each remainder by three, and the empty input too.
    for (size_t length = 0; length <= bytes.size(); ++length) {
        const std::span<const uint8_t> part(bytes.data(), length);
        const std::string text = Base64Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64Decode(text), std::vector<uint8_t>(part.begin(), part.end())) << text;
    }
    EXPECT_EQ(Base64Encode(std::vector<uint8_t>{'M', 'a', 'n'}), "TWFu");
    EXPECT_EQ(Base64Encode(std::vector<uint8_t>{'M', 'a'}), "TWE=");
    // The bits fall into the groups 62, 63 and 60, so this covers the two characters that are
    // neither letters nor digits.
    EXPECT_EQ(Base64Encode(std::vector<uint8_t>{0xfb, 0xff}), "+/8=");
}

TEST(SideChannelCodecTest, FramesArriveWholeHoweverTheStreamIsCut) {
    std::vector<uint8_t> stream = SideChannelFrames::Encode("first");
    // Exactly the largest size, which must still be accepted; the next test goes one byte over.
    const std::vector<uint8_t> second = SideChannelFrames::Encode(std::string(SideChannelFrames::MaxMessageBytes, 's'));
    stream.insert(stream.end(), second.begin(), second.end());
    EXPECT_EQ(std::vector<uint8_t>(stream.begin(), stream.begin() + 4), (std::vector<uint8_t>{0, 0, 0, 5}));

    SideChannelFrameReader reader;
    std::vector<std::vector<uint8_t>> payloads;
    // Three bytes are fewer than the four of the length, so even that arrives in two pieces. The
    // reader is emptied after each piece, since one may complete a frame.
    for (size_t at = 0; at < stream.size(); at += 3) {
        reader.Feed(std::span(stream).subspan(at, std::min<size_t>(3, stream.size() - at)));
        while (std::optional<std::vector<uint8_t>> payload = reader.Next()) payloads.push_back(*payload);
    }
    ASSERT_EQ(payloads.size(), 2u);
    EXPECT_EQ(std::string(payloads[0].begin(), payloads[0].end()), "first");
    EXPECT_EQ(payloads[1].size(), SideChannelFrames::MaxMessageBytes);
    EXPECT_FALSE(reader.Refused());
}

TEST(SideChannelCodecTest, AFrameOverTheCapSpoilsTheStream) {
    EXPECT_THROW(SideChannelFrames::Encode(std::string(SideChannelFrames::MaxMessageBytes + 1, 'x')),
                 std::length_error);
    SideChannelFrameReader reader;
    const std::vector<uint8_t> header = {0, 0, 0x20, 0x01};  // 8193 bytes announced
    reader.Feed(header);
    // A sound frame behind the refused length must not be found: once a length is refused, the
    // reader gives nothing more from this stream.
    reader.Feed(SideChannelFrames::Encode("after"));
    EXPECT_EQ(reader.Next(), std::nullopt);
    // An empty Next alone could also mean that more bytes are needed; Refused tells the two apart.
    EXPECT_TRUE(reader.Refused());
    reader.Feed(SideChannelFrames::Encode("later"));
    EXPECT_EQ(reader.Next(), std::nullopt);
}

}  // namespace
}  // namespace brambleton
