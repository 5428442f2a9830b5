#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/net/wire/net_reader.h"
#include "engine/net/wire/net_writer.h"

namespace brambleton {

/// The synchronised variables of one component. They are plain fields: the host notices changes by comparing what each
/// encodes to with what it last sent. A plain value whose bytes are as they were when last looked at encodes as it did
/// then, so it is not encoded again. The k-th variable added has the change bit `1 << k`.
class SyncedState {
public:
    enum class Form {
        Full,     ///< Every variable.
        Changes,  ///< The packed change bits, then the variables that they name.
    };

    /// Anything that `NetWriter` can write; a `std::vector` is a synchronised list.
    template <class... Values>
    void Add(Values&... values) {
        (Append(&values, CodecOf<Values>, {}), ...);
    }

    /// The hook runs on every peer once the variable has its new value: on a client when that arrives, first state
    /// included; on the host when the change goes out.
    template <class Value>
    void AddWithHook(Value& value, std::function<void()> hook) {
        Append(&value, CodecOf<Value>, std::move(hook));
    }

    /// The bits of the variables, among `wanted`, that changed since they were last asked about.
    uint32_t TakeChanges(uint32_t wanted);
    uint32_t ListBits() const { return listBits; }

    void Write(NetWriter& writer, Form form, uint32_t bits) const;

    /// Passes over the state without storing it, to learn whether it is sound.
    void Check(NetReader& reader, Form form) const;

    /// Returns the bits of the variables that it stored.
    uint32_t Read(NetReader& reader, Form form);
    void RunHooks(uint32_t bits) const;

    static constexpr uint32_t AllBits = ~0u;

private:
    /// The most bytes of a value that is compared as it lies.
    static constexpr size_t MaxPlainSize = 16;

    struct Codec {
        void (*write)(NetWriter&, const void* value);
        void (*read)(NetReader&, void* value);  ///< Discards what it reads if `value` is null.
        bool isList;
        /// Its size, for a value whose encoding follows from its bytes alone; otherwise 0.
        size_t plainSize;
    };

    struct Variable {
        void* value;
        const Codec* codec;
        std::function<void()> hook;
        Bytes lastSent;
        /// The bytes of a plain value that encoded to `lastSent`, once it has been encoded.
        std::array<std::byte, MaxPlainSize> lastPlain{};
        bool plainKnown = false;
    };

    template <class Value>
    static constexpr size_t PlainSizeOf() {
        constexpr bool plain = std::is_arithmetic_v<Value> || std::is_enum_v<Value> || std::is_same_v<Value, Vec2> ||
                               std::is_same_v<Value, Vec3> || std::is_same_v<Value, Quat> ||
                               std::is_same_v<Value, Color>;
        return plain && sizeof(Value) <= MaxPlainSize ? sizeof(Value) : 0;
    }

    template <class Value>
    static constexpr Codec CodecOf{
        [](NetWriter& writer, const void* value) { writer.Write(*static_cast<const Value*>(value)); },
        [](NetReader& reader, void* value) {
            Value received = reader.Next<Value>();
            if (value) *static_cast<Value*>(value) = std::move(received);
        },
        requires {requires std::is_same_v<Value, std::vector<typename Value::value_type>>;
}, PlainSizeOf<Value>(),
};  // namespace brambleton

void Append(void* value, const Codec& codec, std::function<void()> hook);

std::vector<Variable> variables;
uint32_t listBits = 0;
}
;

}  // namespace brambleton
