/*
 * Pins down how JSON text becomes BCGSValue trees and how these are written back. From parses
 * leniently about commas but gives a none value for broken text, and As yields null when the value
 * holds another type. BCGSData wraps a parsed map, and its typed getters convert on reading, so
 * the tests check both what is stored and what a getter makes of it. Writing keeps the order in
 * which keys were first set.
 */
#include "game/online/backend/requests/bcgs_json.h"

#include <gtest/gtest.h>

#include "game/online/backend/requests/bcgs_data.h"

namespace brambleton {
namespace {

// As gives a pointer to the stored shared pointer, or null when the value is no list. Both levels
// are folded into one null here.
std::shared_ptr<BCGSList> ListOf(const BCGSValue& value) {
    auto list = value.As<std::shared_ptr<BCGSList>>();
    return list ? *list : nullptr;
}

TEST(BCGSJsonTest, ArraysNeedNoCommasAndRepeatedKeysKeepTheLast) {
    // A doubled or trailing comma adds no empty element: all three texts give two elements, the
    // second being 2.
    for (const char* text : {"[1,,2]", "[1 2]", "[1, 2,]"}) {
        auto list = ListOf(BCGSJson::From(text));
        ASSERT_TRUE(list) << text;
        ASSERT_EQ(list->size(), 2u) << text;
        EXPECT_EQ(BCGSData::NumberOf(&(*list)[1]), 2.0);
    }
    BCGSData data = BCGSData::FromJson(R"({"a": 1, "b": "x", "a": 3} trailing text)");
    ASSERT_TRUE(data.BaseData());
    EXPECT_EQ(data.GetInt("a"), 3);
    EXPECT_EQ(data.BaseData()->begin()->first, "a");
    // The repeated "a" takes the later value 3 but stays in its first place, ahead of "b". Text
    // after the closing brace is ignored.
    EXPECT_EQ(data.JSON(), R"({"a":3,"b":"x"})");
}

TEST(BCGSJsonTest, MalformedPartsReadAsNone) {
    struct Case {
        const char* text;
        bool object;
    };
    // One broken part spoils the whole text: the misspelt nul inside the list leaves no object
    // around it either. The stray colon in {"a": :} is the exception that still gives an object.
    for (auto [text, object] : {Case{R"({"a": tru})", false}, Case{R"({"a" 1})", false}, Case{R"({"a": 1)", false},
                                Case{R"([1, 2)", false}, Case{R"({"a": [1, nul]})", false}, Case{"", false},
                                Case{R"({"a": :})", true}, Case{"[:::]", false}, Case{R"({"a": "\)", false}}) {
        BCGSValue value = BCGSJson::From(text);
        EXPECT_EQ(value.As<std::shared_ptr<BCGSMap>>() != nullptr, object) << text;
    }
    EXPECT_TRUE(ListOf(BCGSJson::From("[:::]")) == nullptr || ListOf(BCGSJson::From("[:::]"))->size() == 3);
    EXPECT_TRUE(BCGSJson::From(std::nullopt).IsNone());
}

TEST(BCGSJsonTest, NestingPastTheLimitReadsAsNoneWithoutExhaustingTheStack) {
    // Nesting of exactly maxDepth is still read; the limit itself is allowed.
    std::string deep(BCGSJson::maxDepth, '[');
    deep += std::string(BCGSJson::maxDepth, ']');
    EXPECT_TRUE(ListOf(BCGSJson::From(deep)));
    std::string deeper = "{\"a\":" + std::string(BCGSJson::maxDepth, '[') + "]";
    EXPECT_TRUE(BCGSJson::From(deeper).IsNone());
    // Unclosed text reads as none anyway. What matters here is that the call returns at all, where
    // a reader recursing once per bracket would run out of stack.
    std::string hostile(2'000'000, '[');
    EXPECT_TRUE(BCGSJson::From(hostile).IsNone());
    std::string objects;
    for (int i = 0; i < 200'000; ++i) objects += "{\"k\":";
    EXPECT_TRUE(BCGSJson::From(objects).IsNone());
}

TEST(BCGSJsonTest, StringsReadEscapesAndWriteNonAsciiAsUnits) {
    // The surrogate pair joins into one four-byte UTF-8 character, and the unknown escape \x at
    // the end leaves nothing behind.
    BCGSValue read = BCGSJson::From(R"("a\"b\\c\/d\n\u00e9\ud83d\ude00\x")");
    EXPECT_EQ(*read.As<std::string>(), "a\"b\\c/d\n\xc3\xa9\xf0\x9f\x98\x80");
    // The slash is written bare, although the reader also accepts it escaped.
    EXPECT_EQ(BCGSJson::To(std::string("\xc3\xa9\x01/")), R"("\u00e9\u0001/")");
    EXPECT_EQ(BCGSJson::To(std::string("\xf0\x9f\x98\x80\t\"")), R"("\ud83d\ude00\t\"")");
    EXPECT_EQ(*BCGSJson::From(BCGSJson::To(std::string("\xf0\x9f\x98\x80 \xc3\xa9"))).As<std::string>(),
              "\xf0\x9f\x98\x80 \xc3\xa9");
}

// A unit escape whose four characters are not all hexadecimal is dropped, and the four are read as they stand.
TEST(BCGSJsonTest, UnitEscapesTakeHexDigitsOfEitherCase) {
    struct Case {
        const char* text;
        const char* read;
    };
    // In the last case the closing quote stands where the fourth digit would be. It still ends the
    // string, and the three digits remain as text.
    const Case cases[] = {
        {R"("\u004A\u004b")", "JK"},
        {R"("\u00E9\u00e9")", "\xc3\xa9\xc3\xa9"},
        {R"("\uD83D\uDE00")", "\xf0\x9f\x98\x80"},
        {R"("\u00g9")", "00g9"},
        {R"("\u0G41")", "0G41"},
        {R"("\u 041")", " 041"},
        {R"("\u004")", "004"},
    };
    for (const Case& c : cases) {
        BCGSValue value = BCGSJson::From(c.text);
        ASSERT_TRUE(value.As<std::string>()) << c.text;
        EXPECT_EQ(*value.As<std::string>(), c.read) << c.text;
    }
}

TEST(BCGSJsonTest, WritesMapsListsAndNestedObjectsInOrder) {
    auto inner = std::make_shared<BCGSData>();
    inner->BaseData()->Set("z", int32_t{7});
    BCGSData outer;
    outer.BaseData()->Set("flag", true);
    // A default-made value holds nothing and is written as null; the key is not left out.
    outer.BaseData()->Set("nothing", BCGSValue());
    outer.BaseData()->Set("inner", inner);
    outer.BaseData()->Set("texts", std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b"}));
    outer.BaseData()->Set("half", 0.5);
    EXPECT_EQ(outer.JSON(), R"({"flag":true,"nothing":null,"inner":{"z":7},"texts":["a","b"],"half":0.5})");
    EXPECT_EQ(BCGSData::FromJson(outer.JSON()).GetDouble("half"), 0.5);
}

TEST(BCGSDataTest, NumericGettersConvertAndRoundHalfToEven) {
    // An int getter has two ways to say no: a missing or null key gives 0, while a value that
    // cannot be converted, such as "twelve" or 1e300, gives nullopt. Halves go to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4.
    BCGSData data = BCGSData::FromJson(
        R"({"five": 5, "twoHalf": 2.5, "threeHalf": 3.5, "text": "12", "word": "twelve", "yes": true,
            "huge": 1e300, "list": [1.5, 2.5], "names": ["a"], "none": null, "minus": -7})");
    EXPECT_EQ(data.GetInt("five"), 5);
    EXPECT_EQ(data.GetLong("five"), 5);
    EXPECT_EQ(data.GetBoolean("five"), std::nullopt);
    EXPECT_EQ(data.GetString("five"), std::nullopt);
    EXPECT_EQ(data.GetInt("twoHalf"), 2);
    EXPECT_EQ(data.GetInt("threeHalf"), 4);
    EXPECT_EQ(data.GetInt("missing"), 0);
    EXPECT_EQ(data.GetInt("none"), 0);
    EXPECT_EQ(data.GetInt("text"), 12);
    EXPECT_EQ(data.GetInt("word"), std::nullopt);
    EXPECT_EQ(data.GetInt("yes"), 1);
    EXPECT_EQ(data.GetInt("huge"), std::nullopt);
    EXPECT_EQ(data.GetLong("huge"), std::nullopt);
    EXPECT_EQ(data.GetInt("minus"), -7);
    EXPECT_EQ(*data.GetIntList("list"), (std::vector<int32_t>{2, 2}));
    // A parsed array is a BCGSList, for which GetStringList gives null even though its one element
    // is text. GetObjectList still gives a list for it.
    EXPECT_EQ(data.GetStringList("names"), nullptr);
    ASSERT_TRUE(data.GetObjectList("names"));
    EXPECT_EQ(data.GetObject("five"), nullptr);
}

TEST(BCGSDataTest, ObjectGetterWrapsACopyOfANestedMap) {
    BCGSData data = BCGSData::FromJson(R"({"inner": {"a": 1}})");
    auto inner = data.GetObject("inner");
    ASSERT_TRUE(inner);
    // The new key goes into the copy alone, so the outer text below is unchanged.
    inner->BaseData()->Set("b", 2.0);
    EXPECT_EQ(data.JSON(), R"({"inner":{"a":1}})");
    EXPECT_EQ(BCGSData::FromJson("[1]").BaseData(), nullptr);
}

}  // namespace
}  // namespace brambleton
