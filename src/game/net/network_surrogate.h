#pragma once

#include <string>

#include "engine/net/net_component.h"
#include "engine/scene/signal.h"
#include "game/core/events/game_event.h"

namespace brambleton {

struct MsgSetNetworkSurrogateVal;

/// The shared state of a piece, which is no networked object itself: a value of each kind and a trigger.
///
/// A write goes through the owner, in practice the host, so a client reads its own write only once it has come back.
class NetworkSurrogate : public NetComponent, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    bool BoolVal() const { return boolVal; }
    int IntVal() const { return intVal; }
    float FloatVal() const { return floatVal; }
    const std::string& StringVal() const { return stringVal; }

    void SetBoolVal(bool value);
    void SetIntVal(int value);
    void SetFloatVal(float value);
    void SetStringVal(const std::string& value);

    /// True once after the trigger has been fired, on every peer; reading clears it.
    bool TriggerVal() { return std::exchange(triggerVal, false); }

    /// Fires the trigger, whatever the value.
    void SetTriggerVal(bool value = true);

    Signal<> onTrigger;     ///< Each time the trigger fires here.
    Signal<> onIntChanged;  ///< Each time the number takes a new value here, written or received.

    bool IsTwoWay = true;  ///< Whether peers without authority may write.
    int linkAttempts = 0;  ///< How often the round controller has looked for its piece.

private:
    void DescribeSynced(SyncedState& state) override;
    void OnCreate() override;

    void CmdSetBool(bool value);
    void CmdSetInt(int value);
    void CmdSetFloat(float value);
    void CmdSetString(const std::string& value);
    void CmdSetTrigger(bool value);
    void RpcSetTrigger(bool value);

    void AskOwner(int valueType, MsgSetNetworkSurrogateVal& request) const;

    bool boolVal = false;
    int intVal = 0;
    float floatVal = 0;
    std::string stringVal;
    bool triggerVal = false;
};

}  // namespace brambleton
