/*
 * Shares a bool, an int, a float, a string and a trigger between peers. With authority a setter
 * goes straight to its Cmd method; without it, the setter fills a request that AskOwner sends to
 * the host, where handleEvent feeds it into the same setter. The four values then travel as synced
 * state, the trigger as a remote call.
 */
#include "game/net/network_surrogate.h"

#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/net/messages/piece_messages.h"

namespace brambleton {

using Request = MsgSetNetworkSurrogateVal;

REGISTER_COMPONENT(NetworkSurrogate);

void NetworkSurrogate::Describe(Fields& fields) {
    fields.Optional("IsTwoWay", IsTwoWay);
}

// triggerVal is left out, as it reaches the peers through RpcSetTrigger. The hook on the int
// raises onIntChanged for received values; CmdSetInt does so for written ones.
void NetworkSurrogate::DescribeSynced(SyncedState& state) {
    state.Add(boolVal);
    state.AddWithHook(intVal, [this] { onIntChanged.Emit(); });
    state.Add(floatVal, stringVal);
}

void NetworkSurrogate::OnCreate() {
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true);
}

void NetworkSurrogate::SetBoolVal(bool value) {
    if (HasAuthority()) return CmdSetBool(value);
    Request request;
    request.BoolVal = value;
    AskOwner(Request::BOOL, request);
}

void NetworkSurrogate::SetIntVal(int value) {
    if (HasAuthority()) return CmdSetInt(value);
    Request request;
    request.IntVal = value;
    AskOwner(Request::INT, request);
}

void NetworkSurrogate::SetFloatVal(float value) {
    if (HasAuthority()) return CmdSetFloat(value);
    Request request;
    request.FloatVal = value;
    AskOwner(Request::FLOAT, request);
}

void NetworkSurrogate::SetStringVal(const std::string& value) {
    if (HasAuthority()) return CmdSetString(value);
    Request request;
    request.StringVal = value;
    AskOwner(Request::STRING, request);
}

void NetworkSurrogate::SetTriggerVal(bool value) {
    if (HasAuthority()) return CmdSetTrigger(value);
    Request request;
    AskOwner(Request::TRIGGER, request);
}

void NetworkSurrogate::AskOwner(int valueType, Request& request) const {
    if (!IsTwoWay) return;
    request.NetSurrogateID = GetNetId();
    request.ValueType = valueType;
    Net::SendToHost(request);
}

void NetworkSurrogate::handleEvent(const GameEvent& event) {
    const Request* request = MessageIn<Request>(event);
    // The id picks the one surrogate that is meant. Authority has to be checked before the switch:
    // without it the setters would send the request out again instead of applying it.
    if (!request || request->NetSurrogateID != GetNetId() || !HasAuthority()) return;
    switch (request->ValueType) {
        case Request::BOOL: return SetBoolVal(request->BoolVal);
        case Request::INT: return SetIntVal(request->IntVal);
        case Request::FLOAT: return SetFloatVal(request->FloatVal);
        case Request::STRING: return SetStringVal(request->StringVal);
        case Request::TRIGGER: return SetTriggerVal();
        default: return;
    }
}

void NetworkSurrogate::CmdSetBool(bool value) {
    COMMAND(CmdSetBool, value);
    boolVal = value;
}

void NetworkSurrogate::CmdSetInt(int value) {
    COMMAND(CmdSetInt, value);
    // The new value is stored before the signal, so listeners already read it. With intVal at 3,
    // writing 3 emits nothing, while writing 5 stores 5 and emits once.
    if (std::exchange(intVal, value) != value) onIntChanged.Emit();
}

void NetworkSurrogate::CmdSetFloat(float value) {
    COMMAND(CmdSetFloat, value);
    floatVal = value;
}

void NetworkSurrogate::CmdSetString(const std::string& value) {
    COMMAND(CmdSetString, value);
    stringVal = value;
}

void NetworkSurrogate::CmdSetTrigger(bool value) {
    COMMAND(CmdSetTrigger, value);
    RpcSetTrigger(true);
}

void NetworkSurrogate::RpcSetTrigger(bool value) {
    REMOTE_CALL(RpcSetTrigger, value);
    // The flag stays up until TriggerVal reads it, so two firings before a read give one true,
    // though onTrigger is emitted twice.
    triggerVal = value;
    if (value) onTrigger.Emit();
}

}  // namespace brambleton
