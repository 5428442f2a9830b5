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
};

}  // namespace brambleton
