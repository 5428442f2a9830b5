#pragma once

#include <memory>

namespace brambleton {

struct RelayStatus;

/// Puts the relay transport in place of the direct one, once, before any session starts. A session that uses the
/// relay then goes through the relay server of `GameSettings::RelayServerConnectionData` under the lobby's code; any
/// other still connects straight to its address and port. The relay's number for this end of the room becomes the
/// machine's node id in `GameSettings::matchInfo`, which a direct session leaves empty.
class Transporter {
public:
    static Transporter& Instance();

    void Initialize();
    bool IsInstalled() const { return installed; }

    /// A host behind the relay waits until the relay has told it where it is seen from.
    bool AwaitingHostAddress() const;
    /// The relay of the running session has stopped answering.
    bool LostRelay() const;

private:
    bool installed = false;
    std::shared_ptr<RelayStatus> status;
};

}  // namespace brambleton
