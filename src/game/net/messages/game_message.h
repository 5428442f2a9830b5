#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/net/net_message.h"
#include "engine/system/math/math.h"
#include "engine/system/text/enum_names.h"
#include "game/core/levels/level_name.h"

/// How a game message is declared: one struct gives its id, its name in the logs, its route, and its fields in wire
/// order with what each may hold and claim. Reading a message checks all of that before any handler sees it.
///
///     struct MsgBell : MessageRow<105, "Bell", Route::Anyone> {
///         int PlayerNumber = 0;
///         int strokes = 0;
///         MESSAGE_FIELDS(OwnPlayer(PlayerNumber), Within(strokes, 1, 12));
///     };
///
/// Enumerations must hold a value that they declare, and `float` and `double` fields a finite one, without a word.
namespace brambleton {

/// Who may send a message, and who passes it on.
enum class Route {
    Nobody,         ///< No peer reads it.
    HostToClients,  ///< The host sends it to everyone itself, and relays none.
    HostOnly,       ///< The host relays it only from its own client.
    Anyone,         ///< The host relays it from any peer whose claims in it hold.
};

/// What the host knows about the sender of a message.
struct MessageSender {
    bool isHost = false;
    int connection = -1;                ///< Its id on the host.
    std::vector<int> playerNumbers;     ///< The network numbers of the players on its connection.
    std::vector<int> characterNumbers;  ///< Those of the characters over which it has authority.
    bool inLevel = false;               ///< Whether the session is in a level.
};

/// Judges the fields of one message as it is read. Ranges hold on every peer; what a message claims about its sender
/// is judged on the host, and only when a client sent it.
class MessageCheck {
public:
    explicit MessageCheck(const MessageSender* sender = nullptr) : sender(sender) {}

    /// The client that sent the message to the host, or null where the sender is not judged.
    const MessageSender* Client() const { return sender && !sender->isHost ? sender : nullptr; }

    /// The sender, the host's own client included, or null where the sender is not judged.
    const MessageSender* Sender() const { return sender; }

    /// Throws `WireError`, which drops the message.
    [[noreturn]] static void Refuse(const std::string& why);

private:
    const MessageSender* sender;
};

/// Any of the game's messages.
class GameMessage : public NetMessage {
public:
    /// Throws `WireError` for a field outside its range, or for a claim that the sender may not make.
    virtual void CheckFields(MessageCheck&) const {}

    /// For a message whose claims need more than its fields: the host's word on them. Judging a claim may use it up,
    /// as a death allows one trap point. The host's own messages come here too, refused by nothing, so that what they
    /// give is known when a client's claim rests on it.
    virtual void CheckClaims(MessageCheck&) const {}
};

/// A name known while compiling, as a template argument.
template <size_t Size>
struct MessageName {
    constexpr MessageName(const char (&text)[Size]) { std::copy_n(text, Size, letters); }
    constexpr std::string_view View() const { return {letters, Size - 1}; }

    char letters[Size]{};
};

/// A message's row of the table. Every peer must agree on the ids, so none is ever moved or used again.
template <MessageId Number, MessageName Called, Route Way>
class MessageRow : public GameMessage {
public:
    static constexpr MessageId Id = Number;
    static constexpr std::string_view Name = Called.View();
    static constexpr Route Path = Way;

    MessageId GetId() const override { return Id; }
};

/// A field with a rule beyond that of its type.
template <class Value, class Rule>
struct RuledField {
    Value& value;
    Rule rule;
};

namespace FieldRules {

struct InRange {
    long long low;
    long long high;

    template <class Value>
    void operator()(const Value& value, const MessageCheck&) const;
};

/// A network number of one of the sender's players.
struct OfSender {
    void operator()(int number, const MessageCheck& check) const;
};

/// The network number of a character over which the sender has authority.
struct OfSendersCharacter {
    void operator()(int number, const MessageCheck& check) const;
};

/// The sender's own connection id.
struct SendersConnection {
    void operator()(int connection, const MessageCheck& check) const;
};

/// A rotation that a transform can take.
struct Turn {
    void operator()(const Quat& rotation, const MessageCheck&) const;
};

/// A piece's scale, where the message gives the piece one: a flip or none across each axis of the level's plane, and
/// none in depth, as a player can turn a piece.
struct Flip {
    bool used;

    void operator()(const Vec3& scale, const MessageCheck&) const;
};

/// A piece's position, where the message gives the piece one: inside the level in play as far as a cursor can carry a
/// piece there, and at no depth of its own. Without a level in play no peer puts a piece anywhere, so none is judged.
struct LevelReach {
    bool used;

    void operator()(const Vec3& position, const MessageCheck&) const;
};

}  // namespace FieldRules

template <class Value>
RuledField<Value, FieldRules::InRange> Within(Value& value, long long low, long long high) {
    return {value, {low, high}};
}

template <class Value>
RuledField<Value, FieldRules::OfSender> OwnPlayer(Value& number) {
    return {number, {}};
}

template <class Value>
RuledField<Value, FieldRules::OfSendersCharacter> OwnCharacter(Value& number) {
    return {number, {}};
}

template <class Value>
RuledField<Value, FieldRules::SendersConnection> OwnConnection(Value& connection) {
    return {connection, {}};
}

template <class Value>
RuledField<Value, FieldRules::Turn> Rotation(Value& rotation) {
    return {rotation, {}};
}

/// `used` tells whether the message applies the scale; one that does not may leave it blank.
template <class Value>
RuledField<Value, FieldRules::Flip> PieceFlip(Value& scale, bool used) {
    return {scale, {used}};
}

/// `used` tells whether the message applies the position.
template <class Value>
RuledField<Value, FieldRules::LevelReach> WithinLevel(Value& position, bool used) {
    return {position, {used}};
}

namespace MessageFields {

template <class Field>
struct IsRuled : std::false_type {};
template <class Value, class Rule>
struct IsRuled<RuledField<Value, Rule>> : std::true_type {};

void RefuseUndeclared(long long value);
void RefuseInfinite();

/// What every value of its type must be.
/// A level's number may be any row of the levels table, not only one that code names.
template <class Enum>
bool HoldsKnownValue(Enum value) {
    if constexpr (std::is_same_v<Enum, LevelName>) {
        return IsKnownLevel(value);
    } else {
        return IsDeclared(value);
    }
}

template <class Value>
void CheckType(const Value& value) {
    if constexpr (std::is_enum_v<Value>) {
        if (!HoldsKnownValue(value)) RefuseUndeclared(static_cast<long long>(value));
    } else if constexpr (std::is_floating_point_v<Value>) {
        if (!std::isfinite(value)) RefuseInfinite();
    }
}

/// The member itself, with or without a rule.
template <class Field>
decltype(auto) Bare(Field&& field) {
    if constexpr (IsRuled<std::remove_cvref_t<Field>>::value) {
        return (field.value);
    } else {
        return std::forward<Field>(field);
    }
}

template <class... Fields>
void Write(NetWriter& writer, const Fields&... fields) {
    writer.Write(Bare(fields)...);
}

template <class... Fields>
void Read(NetReader& reader, Fields&&... fields) {
    reader.Read(Bare(std::forward<Fields>(fields))...);
}

template <class... Fields>
void Check(MessageCheck& check, const Fields&... fields) {
    const auto one = [&](const auto& field) {
        if constexpr (IsRuled<std::remove_cvref_t<decltype(field)>>::value) {
            CheckType(field.value);
            field.rule(field.value, check);
        } else {
            CheckType(field);
        }
    };
    (one(fields), ...);
}

}  // namespace MessageFields

template <class Value>
void FieldRules::InRange::operator()(const Value& value, const MessageCheck&) const {
    const auto number = static_cast<long long>(value);
    if (number < low || number > high) {
        MessageCheck::Refuse(std::to_string(number) + " is outside " + std::to_string(low) + " to " +
                             std::to_string(high));
    }
}

/// Gives a message its wire form and its checks: these fields, in this order, each bare or with its rule.
#define MESSAGE_FIELDS(...)                                     \
    void Serialize(NetWriter& writer) const override {          \
        MessageFields::Write(writer, __VA_ARGS__);              \
    }                                                           \
    void Deserialize(NetReader& reader) override {              \
        MessageFields::Read(reader, __VA_ARGS__);               \
    }                                                           \
    void CheckFields(MessageCheck& fieldCheck) const override { \
        MessageFields::Check(fieldCheck, __VA_ARGS__);          \
    }                                                           \
    static_assert(true)

}  // namespace brambleton
