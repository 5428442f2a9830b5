/*
 * Checks the LZMA, Base64 and crypto code against known answers, and LZMA also against the xz
 * program. Text is packed and unpacked within the engine and exchanged with xz in both directions,
 * since a mistake made alike in packing and unpacking would cancel out in a round trip.
 */
#include <gmock/gmock.h>

#include "engine/system/bytes.h"
#include "engine/system/codecs/base64.h"
#include "engine/system/codecs/crypto.h"
#include "engine/system/codecs/lzma.h"
#include "engine/system/files/files.h"
#include "engine/system/text/strings.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

std::string LevelText() {
    std::string text;
    // Squares modulo 977 give the same text at every run, with repeating tags and changing digits:
    // for i = 32, 1024 becomes 47.
    for (int i = 0; i < 3000; ++i) text += fmt::format("<block id=\"{}\"/>", i * i % 977);
    return text;
}

Bytes ThroughXz(std::string_view options, std::span<const uint8_t> input) {
    TemporaryFolder folder;
    Files::Write(folder.Path() / "in", input);
    const std::string command = fmt::format("cd '{}' && xz --format=lzma {} <in >out", folder.Path().string(), options);
    EXPECT_EQ(std::system(command.c_str()), 0);
    return Files::ReadBytes(folder.Path() / "out");
}

TEST(Lzma, WritesTheRealLengthAndAgreesWithXzBothWays) {
    const Bytes packed = Lzma::Compress(std::string(0x0102, 'a'));
    // The eight bytes from the sixth on hold the length, lowest first: 0x0102 becomes 2, 1. Its
    // two bytes differ so that a wrong order would show.
    EXPECT_THAT(std::span(packed).first(13), testing::ElementsAre(0x5D, 0, 0, 0x80, 0, 2, 1, 0, 0, 0, 0, 0, 0));

    for (const std::string& text : {LevelText(), std::string()}) {
        EXPECT_EQ(AsText(Lzma::Decompress(Lzma::Compress(text))), text);
        EXPECT_EQ(AsText(ThroughXz("-dc", Lzma::Compress(text))), text);
        // These settings differ from xz's defaults, so the reader has to take them from the
        // header.
        EXPECT_EQ(AsText(Lzma::Decompress(ThroughXz("--lzma1=lc=1,lp=2,pb=0", AsBytes(text)))), text);
    }
}

TEST(Lzma, RefusesWhatIsDamagedOrOverALimit) {
    const std::string text = LevelText();
    const Bytes good = Lzma::Compress(text);
    auto withByte = [&](size_t position, uint8_t value) {
        Bytes changed = good;
        changed[position] = value;
        return changed;
    };
    EXPECT_THROW(Lzma::Decompress(std::span(good).first(5)), LzmaError);
    EXPECT_THROW(Lzma::Decompress(std::span(good).first(good.size() / 2)), LzmaError);
    EXPECT_THROW(Lzma::Decompress(withByte(0, 0xFF)), LzmaError);
    // Byte 11 is the seventh of the length, so a 1 there adds 2 to the power of 48 to it.
    EXPECT_THROW(Lzma::Decompress(withByte(11, 1)), LzmaError);
    // Both limits are a single byte too small.
    EXPECT_THROW(Lzma::Decompress(good, {.input = good.size() - 1}), LzmaError);
    EXPECT_THROW(Lzma::Decompress(good, {.output = text.size() - 1}), LzmaError);
    // With no length in the header, the limit cannot be checked beforehand and has to hold while
    // the output grows.
    EXPECT_THROW(Lzma::Decompress(ThroughXz("", AsBytes(text)), {.output = 1000}), LzmaError) << "no length given";
    EXPECT_EQ(AsText(Lzma::Decompress(withByte(4, 0xFF))), text) << "a huge dictionary is harmless";
}

TEST(Base64, PadsSkipsWhiteSpaceAndRefusesTheRest) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(AsText(Base64::Decode(encoded)), plain);
    }
    EXPECT_EQ(AsText(Base64::Decode(" Zm9v\r\nYg==\n")), "foob");
    // In turn: too little padding, a lone digit of six bits that cannot fill a byte, data after
    // the padding, and a character outside the standard alphabet.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9-"}) EXPECT_THROW(Base64::Decode(bad), ParseError) << bad;
}

TEST(Crypto, Sha1MatchesTheKnownDigest) {
    EXPECT_EQ(ToHex(Sha1(AsBytes(""))), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Crypto, SecureRandomBytesFillWhatIsAskedAndNeverRepeat) {
    const Bytes first = SecureRandomBytes(4096), second = SecureRandomBytes(4096);
    ASSERT_EQ(first.size(), 4096u);
    EXPECT_NE(first, second);
    // Each byte value turns up about sixteen times in 4,096; a buffer left partly unfilled would be mostly zeros.
    EXPECT_LT(std::ranges::count(first, 0), 64);
    EXPECT_TRUE(SecureRandomBytes(0).empty());
}

}  // namespace
}  // namespace brambleton
