#include <fmt/format.h>

#include <cstring>

#include "engine/net/net_call.h"
#include "engine/net/net_component.h"
#include "engine/net/net_object.h"
#include "engine/net/synced_state.h"
#include "engine/scene/objects/component_type.h"
#include "engine/scene/objects/object.h"
#include "fuzz/fuzz_target.h"

namespace brambleton {

/// One object for each networked component that the game registers, bound as a spawned object is, whose state
/// records are read as a client reads them.
struct NetStateProbe {
    struct Kind {
        std::string name;
        Ref<Object> object;
    };

    /// Made again if the scene that held them has shut down since.
    static std::vector<Kind>& Kinds() {
        static std::vector<Kind> kinds;
        if (kinds.empty() || !kinds.front().object) kinds = Bound();
        return kinds;
    }

    /// Inactive, so that the components are built but never created: a state record reaches what `DescribeSynced`
    /// lists and the head that the component reads, not the rest of the game.
    static std::vector<Kind> Bound() {
        std::vector<Kind> kinds;
        NetId id = 1;
        for (ComponentType* type : ComponentType::All()) {
            Ref<Object> object = Object::Create(type->Name());
            object->SetActive(false);
            if (!dynamic_cast<NetComponent*>(&object->Add(*type))) {
                object->DestroyNow();
                continue;
            }
            NetObject::Of(*object).Bind(id++);
            kinds.push_back({type->Name(), object});
        }
        return kinds;
    }

    static void Read(const Kind& kind, SyncedState::Form form, ByteSpan bytes) {
        NetObject& net = NetObject::Of(*kind.object);
        for (size_t part = 0; part < net.parts.size(); ++part) net.ReadState(part, form, bytes);
    }

    /// What the host sends of the component as it stands.
    static Bytes Written(const Kind& kind, SyncedState::Form form) {
        return NetObject::Of(*kind.object).WriteState(0, form);
    }
};

namespace fuzz {
namespace {

/// The first four bytes name a call by its hash, or pick one by their value when no call has it; the rest are its
/// arguments, read as the handler would read them on arrival.
void FuzzCall(const uint8_t* data, size_t size) {
    static const std::vector<const NetCall*> calls = NetCall::All();
    if (size < 4 || calls.empty()) return;
    uint32_t hash = 0;
    std::memcpy(&hash, data, 4);
    const NetCall* call = NetCall::Find(hash);
    if (!call) call = calls[hash % calls.size()];
    NetReader arguments(ByteSpan(data + 4, size - 4));
    try {
        call->ReadArguments(arguments);
    } catch (const WireError&) {
        // Logged, and the call dropped, by the layer.
    }
}

/// Each call's hash, with no arguments and with a few zero bytes, which read as small numbers and empty texts.
std::vector<Input> CallSeeds(const std::vector<Input>&) {
    std::vector<Input> seeds;
    for (const NetCall* call : NetCall::All()) {
        const uint32_t hash = call->Hash();
        for (size_t zeros : {0, 4, 16}) {
            Input seed(4 + zeros, 0);
            std::memcpy(seed.data(), &hash, 4);
            seeds.push_back(std::move(seed));
        }
    }
    return seeds;
}

/// The first byte picks the component and, by its lowest bit, a full state or the changes; the rest is the record.
void FuzzState(const uint8_t* data, size_t size) {
    const std::vector<NetStateProbe::Kind>& kinds = NetStateProbe::Kinds();
    if (size < 2 || kinds.empty()) return;
    const SyncedState::Form form = data[0] & 1 ? SyncedState::Form::Changes : SyncedState::Form::Full;
    const NetStateProbe::Kind& kind = kinds[data[1] % kinds.size()];
    try {
        NetStateProbe::Read(kind, form, ByteSpan(data + 2, size - 2));
    } catch (const WireError&) {
        // Logged, and the record dropped, by the layer.
    }
}

/// Each kind's state as a host writes it at the component's defaults, in both forms.
std::vector<Input> StateSeeds(const std::vector<Input>&) {
    std::vector<Input> seeds;
    const std::vector<NetStateProbe::Kind>& kinds = NetStateProbe::Kinds();
    for (size_t index = 0; index < kinds.size() && index < 256; ++index) {
        for (const uint8_t form : {0, 1}) {
            Input seed = {form, static_cast<uint8_t>(index)};
            const Bytes state =
                NetStateProbe::Written(kinds[index], form ? SyncedState::Form::Changes : SyncedState::Form::Full);
            seed.insert(seed.end(), state.begin(), state.end());
            seeds.push_back(std::move(seed));
        }
    }
    return seeds;
}

RegisterTarget calls{{.name = "net_calls", .run = FuzzCall, .moreSeeds = CallSeeds}};
RegisterTarget states{{.name = "net_state", .run = FuzzState, .moreSeeds = StateSeeds}};

}  // namespace
}  // namespace fuzz
}  // namespace brambleton
