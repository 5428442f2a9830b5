/*
 * Finds, writes and reads the changes of a component's variables, with bit k standing for the k-th
 * variable throughout. The host asks `TakeChanges` for the bits and passes them to `Write`; the
 * receiver stores the values with `Read` and gets back the bits for `RunHooks`. Both peers must
 * add the same variables in the same order, since the stream carries no names or types.
 */
#include "engine/net/synced_state.h"

#include "engine/scene/lifecycle/guard.h"

namespace brambleton {
namespace {

constexpr size_t MaxVariables = 32;

// Goes in the order of the variables and ignores bits beyond the last, so `AllBits` suits any
// number. Bits 0b101 pick variables 0 and 2.
template <class List, class Action>
void ForEachBit(List& variables, uint32_t bits, Action action) {
    for (size_t index = 0; index < variables.size(); ++index) {
        if (const uint32_t bit = bits & (1u << index)) action(variables[index], bit);
    }
}

/// Compares a plain value of at most 16 bytes with its copy, without a call: the host does this for every plain
/// variable at every frame. Two loads of eight, or of four, bytes from either end cover the whole of it.
bool SamePlainBytes(const void* value, const void* copy, size_t size) {
    const auto* a = static_cast<const std::byte*>(value);
    const auto* b = static_cast<const std::byte*>(copy);
    auto same = [&]<class Word>(Word, size_t at) {
        Word x, y;
        std::memcpy(&x, a + at, sizeof(Word));
        std::memcpy(&y, b + at, sizeof(Word));
        return x == y;
    };
    // The two loads may overlap: for 12 bytes they cover 0 to 7 and 4 to 11.
    if (size >= 8) return same(uint64_t{}, 0) && same(uint64_t{}, size - 8);
    if (size >= 4) return same(uint32_t{}, 0) && same(uint32_t{}, size - 4);
    for (size_t i = 0; i < size; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

uint32_t ReadBits(NetReader& reader, SyncedState::Form form) {
    return form == SyncedState::Form::Full ? SyncedState::AllBits : reader.Next<uint32_t>();
}

}  // namespace

void SyncedState::Append(void* value, const Codec& codec, std::function<void()> hook) {
    // The change bits are 32 wide, and shifting by 32 would be undefined.
    if (variables.size() == MaxVariables) throw std::logic_error("A component has too many synchronised variables");
    if (codec.isList) listBits |= 1u << variables.size();
    variables.push_back({value, &codec, std::move(hook), {}});
}

uint32_t SyncedState::TakeChanges(uint32_t wanted) {
    static_assert(MaxPlainSize <= 16, "SamePlainBytes compares at most 16 bytes");
    static NetWriter current;
    uint32_t changes = 0;
    ForEachBit(variables, wanted, [&](Variable& variable, uint32_t bit) {
        const size_t plainSize = variable.codec->plainSize;
        // Variables without a plain size never set `plainKnown`, so they are encoded on every
        // call.
        if (variable.plainKnown && SamePlainBytes(variable.value, variable.lastPlain.data(), plainSize)) return;
        current.Clear();
        variable.codec->write(current, variable.value);
        if (plainSize != 0) {
            std::memcpy(variable.lastPlain.data(), variable.value, plainSize);
            variable.plainKnown = true;
        }
        // Different bytes may still encode alike, which is no change. Before the first encoding
        // `lastSent` is empty, so a variable then counts as changed if it encodes to anything.
        if (current.Data() == variable.lastSent) return;
        variable.lastSent = current.Data();
        changes |= bit;
    });
    return changes;
}

void SyncedState::Write(NetWriter& writer, Form form, uint32_t bits) const {
    if (form == Form::Changes) writer.Write(bits);
    ForEachBit(variables, form == Form::Full ? AllBits : bits,
               [&](const Variable& variable, uint32_t) { variable.codec->write(writer, variable.value); });
}

void SyncedState::Check(NetReader& reader, Form form) const {
    ForEachBit(variables, ReadBits(reader, form),
               [&](const Variable& variable, uint32_t) { variable.codec->read(reader, nullptr); });
}

uint32_t SyncedState::Read(NetReader& reader, Form form) {
    const uint32_t bits = ReadBits(reader, form);
    // Values are stored as they are read, so an error midway leaves the earlier ones changed.
    // `Check` on the same bytes beforehand finds it without storing.
    ForEachBit(variables, bits, [&](Variable& variable, uint32_t) { variable.codec->read(reader, variable.value); });
    return bits;
}

void SyncedState::RunHooks(uint32_t bits) const {
    ForEachBit(variables, bits, [](const Variable& variable, uint32_t) {
        if (variable.hook) Guard(nullptr, "The hook of a synchronised variable", variable.hook);
    });
}

}  // namespace brambleton
