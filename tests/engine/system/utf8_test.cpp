/*
 * Checks decoding, encoding, cutting and lowering of UTF-8 text.
 */
#include "engine/system/text/utf8.h"

#include <gtest/gtest.h>

namespace brambleton {
namespace {

TEST(Utf8Test, CharactersOfEveryLengthSurviveAndAreNeverCut) {
    const std::string text = "aß✓🦔";
    EXPECT_EQ(Utf8::Decode(text), U"aß✓🦔");
    EXPECT_EQ(Utf8::Encode(U"aß✓🦔"), text);
    EXPECT_EQ(Utf8::Prefix(text, 3), "aß✓");
}

TEST(Utf8Test, LettersOfEveryScriptTakeTheirSmallForm) {
    EXPECT_EQ(Utf8::Lower("BoÎTE ЯЩИК ŞİŞE Ω 箱 1-2"), "boîte ящик şişe ω 箱 1-2");
}

TEST(Utf8Test, MalformedBytesBecomeReplacements) {
    // A stray continuation, an impossible byte, a cut sequence, an overlong form, a surrogate and
    // a value beyond Unicode: each gives one replacement and spares the "a".
    for (std::string_view bad : {"\x80", "\xFF", "\xE2", "\xC0\x80", "\xED\xA0\x80", "\xF7\xBF\xBF\xBF"}) {
        EXPECT_EQ(Utf8::Decode(std::string(bad) + "a"), U"\uFFFDa");
    }
}

}  // namespace
}  // namespace brambleton
