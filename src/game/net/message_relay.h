#pragma once

/// The road of a game message: a client sends it to the host, the host passes it on to everyone if the sender had the
/// right, and each peer, the sender included, gets it once as a `NetworkMessageReceivedEvent`.
namespace brambleton::MessageRelay {

/// Registers the handlers with the running session.
void Install();

}  // namespace brambleton::MessageRelay
