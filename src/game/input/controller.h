#pragma once

#include "engine/scene/component.h"
#include "engine/system/containers.h"
#include "engine/system/pending.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class Player;

/// A source of input for up to four local players.
class Controller : public Component {
public:
    static void AddGlobalReceiver(InputReceiver*) { Pending(); }

    void AddReceiver(InputReceiver* receiver) { receivers.insert(receiver); }
    void RemoveReceiver(InputReceiver* receiver) { receivers.erase(receiver); }
    std::vector<Ref<InputReceiver>> GetAllReceivers() const { return {receivers.begin(), receivers.end()}; }

    void Connect(Player*) { Pending(); }
    virtual void Reset() { Pending(); }
    int GetControlMask() const {
        Pending();
        return 0;
    }

private:
    OrderedSet<Ref<InputReceiver>> receivers;
};

}  // namespace brambleton
