#pragma once

#include "engine/system/pending.h"

namespace brambleton {

/// Chooses between the direct and the relayed transport.
class Transporter {
public:
    static Transporter& Instance() {
        static Transporter instance;
        return instance;
    }

    void Initialize() { Pending(); }

    /// A host behind the relay waits until the relay knows its public address.
    bool AwaitingHostAddress() const {
        Pending();
        return false;
    }
};

}  // namespace brambleton
