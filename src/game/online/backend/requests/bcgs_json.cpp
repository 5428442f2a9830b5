/*
 * Turns JSON text into BCGSValue trees and writes such trees back as text. Reading is one pass of
 * recursive descent: NextToken classifies what comes next, ParseByToken picks the method for it,
 * and objects and arrays go back through both for their contents. These methods share one
 * position, so each must leave it just past what it has read. Writing starts at WriteValue, which
 * recurses through lists and maps and appends to a single string. Whole numbers that fit are read
 * as int64_t and others as double; written text is plain ASCII, with the rest escaped.
 */
#include "game/online/backend/requests/bcgs_json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/system/text/strings.h"
#include "game/online/backend/requests/bcgs_data.h"

namespace brambleton {
namespace {

constexpr std::string_view whiteSpace = " \t\n\r";
// An unquoted word runs up to one of these, so "12]" gives the word "12" and leaves the bracket
// for the next token.
constexpr std::string_view wordBreak = " \t\n\r{}[],:\"";

enum class Token {
    None,
    CurlyOpen,
    CurlyClose,
    SquaredOpen,
    SquaredClose,
    Colon,
    Comma,
    String,
    Number,
    True,
    False,
    Null
};

// Appends one code point as one to four bytes: the lead byte carries the length and the top bits,
// each further byte six bits. For example 0xe9 becomes 0xc0 | 3 and 0x80 | 0x29, the bytes c3 a9.
void AppendUtf8(std::string& out, uint32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xc0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xe0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (point & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (point & 0x3f));
    }
}

// Reads one text once. It holds only a view, so the characters must outlive the parser; the
// strings in the result are copies.
class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {}

    BCGSValue Parse() {
        BCGSValue value = ParseByToken(NextToken());
        // Methods that stop for depth return none at their own level, so the flag is checked once
        // more to drop the outer value as well.
        return tooDeep ? BCGSValue() : value;
    }

private:
    bool AtEnd() const { return position >= text.size(); }
    char Peek() const { return text[position]; }

    void SkipWhiteSpace() {
        while (!AtEnd() && whiteSpace.find(Peek()) != std::string_view::npos) ++position;
    }

    // Looks ahead without moving the position; the caller steps over the word once it knows what
    // it is.
    std::string_view NextWord() const {
        size_t end = position;
        while (end < text.size() && wordBreak.find(text[end]) == std::string_view::npos) ++end;
        return text.substr(position, end - position);
    }

    // Closing brackets and commas are consumed here, since they hold nothing more to read. Other
    // tokens are only peeked at, and whoever handles them moves the position.
    Token NextToken() {
        SkipWhiteSpace();
        if (AtEnd()) return Token::None;
        switch (Peek()) {
            case '{': return Token::CurlyOpen;
            case '}': ++position; return Token::CurlyClose;
            case '[': return Token::SquaredOpen;
            case ']': ++position; return Token::SquaredClose;
            case ',': ++position; return Token::Comma;
            case ':': return Token::Colon;
            case '"': return Token::String;
            case '-':
            // The words Infinity and NaN count as numbers, matching what FloatText writes; null
            // begins in lower case and is matched as a word below.
            case 'I':
            case 'N': return Token::Number;
            default: break;
        }
        if (Peek() >= '0' && Peek() <= '9') return Token::Number;
        std::string_view word = NextWord();
        if (word == "false") return Token::False;
        if (word == "true") return Token::True;
        if (word == "null") return Token::Null;
        // Reached for an unknown word as well as the end of text. Nothing is consumed, so a loop
        // that gets None has to stop.
        return Token::None;
    }

    BCGSValue ParseByToken(Token token) {
        if (tooDeep) return {};
        switch (token) {
            case Token::CurlyOpen: return ParseObject();
            case Token::SquaredOpen: return ParseArray();
            case Token::String: return ParseString();
            case Token::Number: return ParseNumber();
            // NextToken left the word in place, so its letters are stepped over here.
            case Token::True: position += 4; return true;
            case Token::False: position += 5; return false;
            case Token::Null: position += 4; return {};
            // A colon where a value belongs is consumed, so that a list of them cannot hold the reader in place.
            case Token::Colon: ++position; return {};
            default: return {};
        }
    }

    // Called once per opening bracket. Level 512 still passes; level 513 sets tooDeep, which stays
    // set and makes the levels above return.
    bool Enter() {
        if (++depth > BCGSJson::maxDepth) tooDeep = true;
        return !tooDeep;
    }

    BCGSValue ParseObject() {
        ++position;
        if (!Enter()) return {};
        auto map = std::make_shared<BCGSMap>();
        while (true) {
            Token token = NextToken();
            if (token == Token::Comma) continue;
            if (token == Token::CurlyClose) {
                --depth;
                return map;
            }
            // A missing closing bracket or an unknown word gives up the whole object, including
            // the entries already read.
            if (token == Token::None) return {};
            std::string key = ReadString();
            if (NextToken() != Token::Colon) return {};
            ++position;
            BCGSValue value = ParseByToken(NextToken());
            // Without this check the loop would go on reading entries at this level after a deeper
            // one had given up.
            if (tooDeep) return {};
            // For a repeated key the last value wins in the first one's place: {"a":1,"b":2,"a":3}
            // gives a = 3, then b = 2.
            map->Set(key, std::move(value));
        }
    }

    BCGSValue ParseArray() {
        ++position;
        if (!Enter()) return {};
        auto list = std::make_shared<BCGSList>();
        while (true) {
            Token token = NextToken();
            if (token == Token::Comma) continue;
            // None consumes nothing, so going on would loop forever. "[1, 2" therefore reads as
            // none, not as a shorter list.
            if (token == Token::None) return {};
            if (token == Token::SquaredClose) {
                // Giving the level back makes depth count nesting and not brackets: in [[],[],[]]
                // it never exceeds 2.
                --depth;
                return list;
            }
            list->push_back(ParseByToken(token));
            if (tooDeep) return {};
        }
    }

    BCGSValue ParseString() { return ReadString(); }

    // Expects the position on the opening quote and leaves it after the closing one. If the text
    // ends first, what was read so far is the result.
    std::string ReadString() {
        std::string out;
        if (!AtEnd()) ++position;  // the opening quote
        while (!AtEnd()) {
            char c = text[position++];
            if (c == '"') break;
            if (c != '\\') {
                // Bytes outside escapes are copied as they stand, so UTF-8 in the text passes
                // through unchanged.
                out += c;
                continue;
            }
            if (AtEnd()) break;
            char escaped = text[position++];
            switch (escaped) {
                case '"':
                case '\\':
                case '/': out += escaped; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': ReadUnit(out); break;
                // An unknown escape is dropped together with its backslash.
                default: break;
            }
        }
        // A high half still waiting has no partner in this string; clearing it keeps it from
        // joining an escape in the next one.
        if (pendingHigh) AppendUtf8(out, 0xfffd);
        pendingHigh = 0;
        return out;
    }

    /// One UTF-16 unit of a "\u" escape; surrogate pairs become one character, a lone half the replacement character.
    /// Four characters that are not hexadecimal drop the escape.
    void ReadUnit(std::string& out) {
        // Too few characters are left for an escape, so the rest of the text is skipped and the
        // string ends here.
        if (text.size() - position < 4) {
            position = text.size();
            return;
        }
        uint32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(text[position + i]);
            if (digit < 0) return;
            unit = unit * 16 + static_cast<uint32_t>(digit);
        }
        position += 4;
        if (unit >= 0xdc00 && unit < 0xe000 && pendingHigh) {
            // Each half carries ten bits. For d83d and de00 that is 0x10000 + (0x3d << 10) + 0x200
            // = 0x1f600.
            AppendUtf8(out, 0x10000 + ((pendingHigh - 0xd800) << 10) + (unit - 0xdc00));
            pendingHigh = 0;
            return;
        }
        if (pendingHigh) AppendUtf8(out, 0xfffd);
        pendingHigh = 0;
        if (unit >= 0xd800 && unit < 0xdc00) {
            // Nothing is written until the next escape or the end of the string shows whether the
            // low half follows.
            pendingHigh = unit;
        } else if (unit >= 0xdc00 && unit < 0xe000) {
            AppendUtf8(out, 0xfffd);
        } else {
            AppendUtf8(out, unit);
        }
    }

    // The word is consumed even when it is no number, so the reader moves on; a lone "-" reads as
    // 0.0.
    BCGSValue ParseNumber() {
        std::string word(NextWord());
        position += word.size();
        // Whole numbers stay exact: times in ticks need all 64 bits, which a double does not hold.
        if (std::optional<int64_t> whole = WholeNumberText(word)) return *whole;
        return ParseNumberText(word).value_or(0.0);
    }

    // Takes an optional minus and digits only. "12" gives 12, while "12.0", "1e3" and a value
    // beyond 64 bits such as 9223372036854775808 give nothing and fall back to double.
    static std::optional<int64_t> WholeNumberText(std::string_view word) {
        const size_t digits = !word.empty() && word[0] == '-' ? 1 : 0;
        if (word.size() == digits) return std::nullopt;
        for (size_t i = digits; i < word.size(); ++i) {
            if (word[i] < '0' || word[i] > '9') return std::nullopt;
        }
        int64_t value = 0;
        const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (failure != std::errc{} || end != word.data() + word.size()) return std::nullopt;
        return value;
    }

    std::string_view text;
    size_t position = 0;
    int depth = 0;
    bool tooDeep = false;
    // A high surrogate waiting for its low half; 0 means none, which is no surrogate value.
    uint32_t pendingHigh = 0;
};

void WriteString(std::string& out, const std::string& text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        uint32_t point = byte;
        size_t length = 1;
        if (byte >= 0xf0 && i + 3 < text.size() + 0) {
            point = ((byte & 0x07u) << 18) | ((text[i + 1] & 0x3fu) << 12) | ((text[i + 2] & 0x3fu) << 6) |
                    (text[i + 3] & 0x3fu);
            length = 4;
        } else if (byte >= 0xe0 && i + 2 < text.size()) {
            point = ((byte & 0x0fu) << 12) | ((text[i + 1] & 0x3fu) << 6) | (text[i + 2] & 0x3fu);
            length = 3;
        } else if (byte >= 0xc0 && i + 1 < text.size()) {
            point = ((byte & 0x1fu) << 6) | (text[i + 1] & 0x3fu);
            length = 2;
        } else if (byte >= 0x80) {
            // A continuation byte without a lead, or a lead byte at the very end, becomes the
            // replacement character and is passed over alone.
            point = 0xfffd;
        }
        // Advanced before the switch, because each continue in it goes straight to the next turn
        // of the loop.
        i += length;
        switch (point) {
            case '\b': out += "\\b"; continue;
            case '\t': out += "\\t"; continue;
            case '\n': out += "\\n"; continue;
            case '\f': out += "\\f"; continue;
            case '\r': out += "\\r"; continue;
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            default: break;
        }
        if (point >= 32 && point <= 126) {
            out += static_cast<char>(point);
        } else if (point >= 0x10000) {
            point -= 0x10000;
            // The reverse of the pairing in ReadUnit: 0x1f600 less 0x10000 is 0xf600, which splits
            // into d83d and de00.
            out += fmt::format("\\u{:04x}\\u{:04x}", 0xd800 + (point >> 10), 0xdc00 + (point & 0x3ff));
        } else {
            out += fmt::format("\\u{:04x}", point);
        }
    }
    out += '"';
}

// Declared ahead because lists and maps write their elements through it.
void WriteValue(std::string& out, const BCGSValue& value);

template <class T>
void WriteList(std::string& out, const std::vector<T>& list) {
    out += '[';
    bool first = true;
    for (const auto& element : list) {
        if (!first) out += ',';
        first = false;
        // The cast yields a plain T before wrapping, which matters for vector<bool>, whose
        // elements may be proxies.
        WriteValue(out, BCGSValue(static_cast<T>(element)));
    }
    out += ']';
}

void WriteMap(std::string& out, const BCGSMap* map) {
    if (!map) {
        out += "null";
        return;
    }
    out += '{';
    bool first = true;
    for (const auto& [key, entry] : *map) {
        if (!first) out += ',';
        first = false;
        WriteString(out, key);
        out += ':';
        WriteValue(out, entry);
    }
    out += '}';
}

// Infinity and NaN have no form in standard JSON; these spellings are the ones ParseNumberText
// accepts.
std::string FloatText(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{}", number);
}

void WriteValue(std::string& out, const BCGSValue& value) {
    std::visit(
        [&](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, std::string>) {
                WriteString(out, held);
            } else if constexpr (std::is_same_v<T, bool>) {
                out += held ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
                out += fmt::format("{}", held);
            } else if constexpr (std::is_same_v<T, float>) {
                out += FloatText(held);
            } else if constexpr (std::is_same_v<T, double>) {
                out += FloatText(held);
            } else if constexpr (std::is_same_v<T, BCGSTime>) {
                // JSON has no time type, so a time goes out as a string and reads back as one.
                WriteString(out, FormatBCGSTime(held));
            } else if constexpr (std::is_same_v<T, std::shared_ptr<BCGSMap>>) {
                WriteMap(out, held.get());
            } else if constexpr (std::is_same_v<T, std::shared_ptr<BCGSData>>) {
                WriteMap(out, held ? held->BaseData().get() : nullptr);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<BCGSList>>) {
                if (!held) {
                    out += "null";
                    return;
                }
                out += '[';
                for (size_t i = 0; i < held->size(); ++i) {
                    if (i) out += ',';
                    WriteValue(out, (*held)[i]);
                }
                out += ']';
            } else {
                // What remains are the pointers to vectors of a single element type; a null
                // pointer is written as null.
                if (held) {
                    WriteList(out, *held);
                } else {
                    out += "null";
                }
            }
        },
        value.kind);
}

}  // namespace

// Gives nothing unless the whole word is a number: " -2.5 " gives -2.5, while "1.5abc" and "--5"
// are refused.
std::optional<double> ParseNumberText(std::string_view word) {
    std::string text(word);
    // Surrounding white space and a sign before the digits are allowed; so are the words for infinity and not a number.
    size_t start = text.find_first_not_of(whiteSpace);
    size_t end = text.find_last_not_of(whiteSpace);
    if (start == std::string::npos) return std::nullopt;
    text = text.substr(start, end - start + 1);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.erase(0, 1);
    }
    if (text == "Infinity") return negative ? -INFINITY : INFINITY;
    if (text == "NaN") return NAN;
    // strtod would also take words such as "inf" and "nan", so the first character must be a digit
    // or a point.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return std::nullopt;
    // Only decimal notation: no hexadecimal, and no spelled words after the digits.
    if (text.find_first_of("xXpP") != std::string::npos) return std::nullopt;
    char* stop = nullptr;
    double number = std::strtod(text.c_str(), &stop);
    // strtod stops at the first character it cannot use; stopping before the end means something
    // other than a number follows.
    if (stop != text.c_str() + text.size()) return std::nullopt;
    return negative ? -number : number;
}

BCGSValue BCGSJson::From(const std::optional<std::string_view>& text) {
    if (!text) return {};
    return Parser(*text).Parse();
}

std::string BCGSJson::To(const BCGSValue& value) {
    std::string out;
    WriteValue(out, value);
    return out;
}

}  // namespace brambleton
