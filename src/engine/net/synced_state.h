#pragma once

#include <functional>
#include <vector>

#include "engine/net/wire/net_reader.h"
#include "engine/net/wire/net_writer.h"

namespace brambleton {

/// The synchronised variables of one component. They are plain fields: the host notices changes by comparing what each
/// encodes to with what it last sent. The k-th variable added has the change bit `1 << k`.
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
    struct Codec {
        void (*write)(NetWriter&, const void* value);
        void (*read)(NetReader&, void* value);  ///< Discards what it reads if `value` is null.
        bool isList;
    };

    struct Variable {
        void* value;
        const Codec* codec;
        std::function<void()> hook;
        Bytes lastSent;
    };

    template <class Value>
    static constexpr Codec CodecOf{
        [](NetWriter& writer, const void* value) { writer.Write(*static_cast<const Value*>(value)); },
        [](NetReader& reader, void* value) {
            Value received = reader.Next<Value>();
            if (value) *static_cast<Value*>(value) = std::move(received);
        },
        requires {requires std::is_same_v<Value, std::vector<typename Value::value_type>>;
},
};  // namespace brambleton

void Append(void* value, const Codec& codec, std::function<void()> hook);

std::vector<Variable> variables;
uint32_t listBits = 0;
}
;

}  // namespace brambleton
